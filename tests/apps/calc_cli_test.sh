#!/bin/sh
# ortwal-calc end to end: output of `show` against its golden copy, exit
# statuses, the help of the tool and of each command, --version.
# Usage: calc_cli_test.sh ORTWAL_CALC TEST_DATA_DIR
set -u
calc=$1
data=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0
check() {  # check NAME EXPECTED_STATUS COMMAND...
  name=$1; expected=$2; shift 2
  "$@" >"$tmp/out" 2>"$tmp/err"
  status=$?
  if [ "$status" -ne "$expected" ]; then
    echo "FAIL $name: status $status, expected $expected"; cat "$tmp/err"; fail=1
  fi
}

check "show" 0 "$calc" show "$data/entry/complete.ortwal_dat"
if ! python3 "$(dirname "$0")/json_compare.py" "$data/entry/complete.json" "$tmp/out"; then
  echo "FAIL show: output differs from complete.json"; diff "$data/entry/complete.json" "$tmp/out" | head -20; fail=1
fi
check "help" 0 "$calc" --help
grep -q "show FILE" "$tmp/out" || { echo "FAIL help: no command list"; fail=1; }
check "no arguments" 2 "$calc"
grep -q "show FILE" "$tmp/err" || { echo "FAIL no arguments: no command list on stderr"; fail=1; }

# `help` is --help; each command the overview lists has its own help, the same
# as COMMAND --help, with the options of that command only; in each language
# (Russian by default, English with --lang en) the same commands and options.
cyrillic() {  # cyrillic WHAT: fails on a line of standard input with a Cyrillic letter
  LC_ALL=C.UTF-8 grep -P '[\x{0400}-\x{04FF}]' >"$tmp/cyrillic" &&
    { echo "FAIL $1 in English:"; cat "$tmp/cyrillic"; fail=1; }
  return 0
}
for lang in ru en; do
  if [ $lang = ru ]; then usage="Использование:" heading="Команды:"; else usage="Usage:" heading="Commands:"; fi
  "$calc" --lang $lang --help >"$tmp/overview"
  check "help $lang" 0 "$calc" --lang $lang help
  cmp -s "$tmp/out" "$tmp/overview" || { echo "FAIL help $lang: differs from --help"; fail=1; }
  commands=$(sed -n "/^$heading\$/,/^\$/s/^  \\([a-z]\\+\\).*/\\1/p" "$tmp/overview" | uniq)
  [ "$(echo $commands)" = "new show geometry strength endurance design profile inspect shiftmap tables help" ] ||
    { echo "FAIL help $lang: commands listed: $commands"; fail=1; }
  for command in $commands; do
    check "help $command" 0 "$calc" --lang $lang help "$command"
    cp "$tmp/out" "$tmp/command_help"
    grep -q "^$usage ortwal-calc \[--module-dir DIR\] $command" "$tmp/command_help" ||
      { echo "FAIL help $command ($lang): no usage line"; cat "$tmp/command_help"; fail=1; }
    check "$command --help" 0 "$calc" --lang $lang "$command" --help
    cmp -s "$tmp/out" "$tmp/command_help" || { echo "FAIL $command --help ($lang): differs from help $command"; fail=1; }
  done
  "$calc" --lang $lang help geometry >"$tmp/out"
  for option in "--json" "--write" "--report OUT"; do
    grep -q -- "^  $option " "$tmp/out" || { echo "FAIL help geometry ($lang): no $option"; fail=1; }
  done
  grep -q -- "--into" "$tmp/out" && { echo "FAIL help geometry ($lang): lists --into of tables import"; fail=1; }
  check "tables import --help" 0 "$calc" --lang $lang tables import --help
  grep -q -- "^  --into DIR " "$tmp/out" && grep -q "tables export DIR" "$tmp/out" ||
    { echo "FAIL tables import --help ($lang): not the help of both tables actions"; fail=1; }
  # Every line fits a terminal of 80 columns, Cyrillic counted by its characters;
  # the English help has no Cyrillic letter.
  for topic in "" $commands; do
    width=$("$calc" --lang $lang help $topic | LC_ALL=C.UTF-8 wc -L)
    [ "$width" -le 79 ] || { echo "FAIL help $topic ($lang): a line of $width columns"; fail=1; }
    [ $lang = en ] && "$calc" --lang en help $topic | cyrillic "help $topic"
  done
done
"$calc" --help >"$tmp/default"
"$calc" --lang ru --help | cmp -s - "$tmp/default" || { echo "FAIL help: the default is not Russian"; fail=1; }
check "help of no command" 2 "$calc" help frobnicate
grep -q "нет команды «frobnicate»" "$tmp/err" || { echo "FAIL help of no command: no message"; cat "$tmp/err"; fail=1; }
check "--help of no command" 2 "$calc" frobnicate --help
grep -q "неизвестная команда" "$tmp/err" || { echo "FAIL --help of no command: no message"; fail=1; }

check "version" 0 "$calc" --version
LC_ALL=C.UTF-8 grep -qxE 'ortwal-calc [0-9]+\.[0-9]+ \(сборка [0-9]{4}-[0-9]{2}-[0-9]{2}\)' "$tmp/out" ||
  { echo "FAIL version: $(cat "$tmp/out")"; fail=1; }
check "version after a command" 0 "$calc" geometry --version
grep -q "^ortwal-calc " "$tmp/out" || { echo "FAIL version after a command"; fail=1; }
check "misspelt option" 2 "$calc" --versoin
check "unknown command" 2 "$calc" frobnicate x
grep -q "неизвестная команда «frobnicate»" "$tmp/err" || { echo "FAIL unknown command: no message"; fail=1; }
check "missing file" 2 "$calc" show "$tmp/none.ortwal_dat"
grep -q "none.ortwal_dat" "$tmp/err" || { echo "FAIL missing file: message lacks the path"; fail=1; }
check "directory" 2 "$calc" show "$tmp"
check "two files" 2 "$calc" show a b
printf '[IniData]\r\nMn=2,5\r\nZ1=abc\r\n' >"$tmp/odd.ortwal_dat"
check "odd values" 0 "$calc" show "$tmp/odd.ortwal_dat"
grep -q '"Mn": 2.5,' "$tmp/out" && grep -q '"Z1": 0,' "$tmp/out" || { echo "FAIL odd values"; fail=1; }
# English throughout: the summaries, warnings, refusals and usage errors of
# every command (the file's own texts, a steel named 40Х, are data, and JSON
# is not a summary).
"$calc" --lang en new "$tmp/en.ortwal_dat" 2>&1 | cyrillic "new"
for command in geometry strength endurance design; do
  "$calc" --lang en $command "$tmp/en.ortwal_dat" 2>&1 | cyrillic "$command"
done
"$calc" --lang en inspect "$tmp/en.ortwal_dat" --W1 15.3 --M2 90 2>&1 | cyrillic "inspect"
"$calc" --lang en shiftmap "$tmp/en.ortwal_dat" --out "$tmp/map.json" 2>&1 | cyrillic "shiftmap"
"$calc" --lang en profile "$tmp/en.ortwal_dat" --out "$tmp/profile.dxf" 2>&1 | cyrillic "profile"
"$calc" --lang en tables export "$tmp/tables" 2>&1 | cyrillic "tables export"
printf '[IniData]\r\nZ1=abc\r\nFoo=1\r\n' >"$tmp/refused.ortwal_dat"
"$calc" --lang en strength "$tmp/refused.ortwal_dat" 2>&1 | cyrillic "a refusal"
for usage in "frobnicate" "geometry --frob $tmp/en.ortwal_dat" "show $tmp/none.ortwal_dat" "new $tmp/en.ortwal_dat" \
             "geometry $tmp/en.ortwal_dat --report $tmp/none/r.html" "shiftmap $tmp/en.ortwal_dat" \
             "inspect $tmp/en.ortwal_dat --W1 x"; do
  # shellcheck disable=SC2086
  "$calc" --lang en $usage 2>&1 | cyrillic "ortwal-calc $usage"
done
ORTWAL_LANG=en "$calc" geometry "$tmp/refused.ortwal_dat" 2>&1 | cyrillic "ORTWAL_LANG=en"

[ $fail -eq 0 ] && echo "all ortwal-calc checks passed"
exit $fail
