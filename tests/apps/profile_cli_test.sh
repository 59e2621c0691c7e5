#!/bin/sh
# ortwal-calc profile end to end: a DXF of the pair and of one tooth, a PNG
# where pictures are built, refusals (1) and usage errors (2).
# Usage: profile_cli_test.sh ORTWAL_CALC FIXTURE_DIR PICTURES(0|1)
set -u
calc=$1
fixtures=$2
pictures=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0

"$calc" profile "$fixtures/undercut.ortwal_dat" --out "$tmp/pair.dxf" 2>"$tmp/err" || { echo "FAIL pair: status $?"; cat "$tmp/err"; fail=1; }
head -4 "$tmp/pair.dxf" | tr '\n' ' ' | grep -q "^0 SECTION 2 HEADER" || { echo "FAIL pair: no DXF header"; fail=1; }
[ "$(grep -c '^POLYLINE$' "$tmp/pair.dxf")" -eq 2 ] || { echo "FAIL pair: expected two outlines"; fail=1; }
grep -q '^LINE_OF_ACTION$' "$tmp/pair.dxf" || { echo "FAIL pair: no line of action"; fail=1; }

"$calc" profile "$fixtures/undercut.ortwal_dat" --gear 2 --teeth one --points 30 --out "$tmp/tooth.dxf" 2>"$tmp/err" \
  || { echo "FAIL one tooth: status $?"; cat "$tmp/err"; fail=1; }
# The layer of every outline: the value after POLYLINE's group code 8.
outline_layers=$(awk 'previous == "POLYLINE" && $0 == "8" { getline; print } { previous = $0 }' "$tmp/tooth.dxf")
[ "$outline_layers" = "GEAR2" ] || { echo "FAIL one tooth: outlines on '$outline_layers', expected GEAR2 alone"; fail=1; }
grep -q '^LINE$' "$tmp/tooth.dxf" && { echo "FAIL one tooth: a line of action for one gear"; fail=1; }

if [ "$pictures" = 1 ]; then
  "$calc" profile "$fixtures/helical_shaper.ortwal_dat" --points 40 --out "$tmp/pair.png" 2>"$tmp/err" \
    || { echo "FAIL png: status $?"; cat "$tmp/err"; fail=1; }
  [ "$(head -c 4 "$tmp/pair.png" | tail -c 3)" = "PNG" ] || { echo "FAIL png: not a PNG"; fail=1; }
fi

status_is() {  # status_is EXPECTED TEXT ARGS...: the exit status and TEXT on stderr
  expected=$1 text=$2
  shift 2
  "$calc" profile "$@" >"$tmp/out" 2>"$tmp/err"
  status=$?
  [ $status -eq "$expected" ] || { echo "FAIL profile $*: status $status, expected $expected"; fail=1; }
  grep -q -- "$text" "$tmp/err" || { echo "FAIL profile $*: no '$text' in"; cat "$tmp/err"; fail=1; }
}
status_is 1 "(Dr1)" "$fixtures/refused_no_roller.ortwal_dat" --out "$tmp/x.dxf"
status_is 2 "после --gear нужно" "$fixtures/undercut.ortwal_dat" --gear 3 --out "$tmp/x.dxf"
status_is 2 "после --out нужен файл" "$fixtures/undercut.ortwal_dat" --out "$tmp/x.txt"
status_is 2 "нужен --out" "$fixtures/undercut.ortwal_dat"
status_is 2 "после --points нужно" "$fixtures/undercut.ortwal_dat" --points 3 --out "$tmp/x.dxf"
status_is 2 "нет такого файла" "$tmp/none.ortwal_dat" --out "$tmp/x.dxf"
status_is 2 "не удается записать" "$fixtures/undercut.ortwal_dat" --out "$tmp/no/such/dir/x.dxf"
[ -e "$tmp/x.dxf" ] && { echo "FAIL: a refused run left a drawing"; fail=1; }

[ $fail -eq 0 ] && echo "all ortwal-calc profile checks passed"
exit $fail
