#!/bin/sh
# ortwal and ortwal-host before the module is loaded: --help, --version, usage
# errors, and the display check, which must refuse with exit status 2 where Qt
# would abort and let every usable platform through. A copy of each program
# alone in a directory shows a call that passed the check by failing to find
# libOrtwalW.so beside it.
# Usage: launcher_cli_test.sh ORTWAL ORTWAL_HOST
set -u
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0
no_display="нет графического дисплея (DISPLAY/WAYLAND_DISPLAY); для расчетов без окон — ortwal-calc"

for program in "$1" "$2"; do
  name=$(basename "$program")
  mkdir "$tmp/$name"
  cp "$program" "$tmp/$name/"
  alone=$tmp/$name/$name
  # run EXPECTED_STATUS ENV...: the program alone, under only the environment given.
  run() {
    expected=$1; shift
    env -i HOME="$tmp" PATH=/usr/bin:/bin "$@" "$alone" >"$tmp/out" 2>"$tmp/err"
    status=$?
    [ "$status" -eq "$expected" ] || { echo "FAIL $name $*: status $status, expected $expected"; cat "$tmp/err"; fail=1; }
  }
  # Refused: no display for the platform Qt would take.
  for case in "" "DISPLAY=" "QT_QPA_PLATFORM=xcb" "QT_QPA_PLATFORM=wayland" "QT_QPA_PLATFORM=xcb WAYLAND_DISPLAY=wayland-0"; do
    run 2 $case
    grep -qxF "$name: $no_display" "$tmp/err" || { echo "FAIL $name [$case]: not refused for want of a display:"; cat "$tmp/err"; fail=1; }
  done
  # Let through: the library is then looked for and is missing.
  for case in "DISPLAY=:99" "WAYLAND_DISPLAY=wayland-0" "QT_QPA_PLATFORM=offscreen" "QT_QPA_PLATFORM=wayland;xcb DISPLAY=:99" \
              "QT_QPA_PLATFORM=minimal"; do
    run 2 $case
    grep -q "^$name: cannot load $tmp/$name/libOrtwalW.so" "$tmp/err" || { echo "FAIL $name [$case]: not let through:"; cat "$tmp/err"; fail=1; }
  done

  # In English beside the module's English dictionary.
  env -i HOME="$tmp" PATH=/usr/bin:/bin ORTWAL_LANG=en "$program" >"$tmp/out" 2>"$tmp/err"
  grep -qxF "$name: no graphical display (DISPLAY/WAYLAND_DISPLAY); for calculations without windows use ortwal-calc" \
    "$tmp/err" || { echo "FAIL $name: the refusal is not in English:"; cat "$tmp/err"; fail=1; }

  "$program" --help >"$tmp/out" 2>"$tmp/err"
  [ $? -eq 0 ] && grep -q "^Usage: $name" "$tmp/out" && [ ! -s "$tmp/err" ] || { echo "FAIL $name --help"; fail=1; }
  "$program" --version >"$tmp/out"
  [ $? -eq 0 ] && LC_ALL=C.UTF-8 grep -qxE "$name [0-9]+\.[0-9]+ \(сборка [0-9]{4}-[0-9]{2}-[0-9]{2}\)" "$tmp/out" ||
    { echo "FAIL $name --version: $(cat "$tmp/out")"; fail=1; }
  "$program" --frobnicate >"$tmp/out" 2>"$tmp/err"
  [ $? -eq 2 ] && grep -q "unexpected argument '--frobnicate'" "$tmp/err" || { echo "FAIL $name --frobnicate"; cat "$tmp/err"; fail=1; }
done
"$2" a.ortwal_dat b.ortwal_dat >/dev/null 2>"$tmp/err"
[ $? -eq 2 ] && grep -q "unexpected argument 'b.ortwal_dat'" "$tmp/err" || { echo "FAIL ortwal-host with two files"; fail=1; }
"$1" a.ortwal_dat >/dev/null 2>&1
[ $? -eq 2 ] || { echo "FAIL ortwal with a file: expected status 2"; fail=1; }
# The version line is the same for the three programs but for the name.
[ "$("$1" --version | cut -d' ' -f2-)" = "$("$2" --version | cut -d' ' -f2-)" ] || { echo "FAIL versions differ"; fail=1; }
[ $fail -eq 0 ] && echo "all launcher checks passed"
exit $fail
