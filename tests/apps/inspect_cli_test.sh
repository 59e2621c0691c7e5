#!/bin/sh
# ortwal-calc inspect end to end on fixture files: the calculation's own sizes
# give back its shifts and no backlash, the exit statuses with and without
# --strict, refusals (1), usage errors (2), the summary and the report's
# inspection block.
# Usage: inspect_cli_test.sh ORTWAL_CALC FIXTURE_DIR
set -u
calc=$1
fixtures=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0

# field FILE EXPRESSION: a value of a JSON document, by a Python expression over `d`.
field() { python3 -c "import json,sys; d=json.load(open(sys.argv[1])); print(eval(sys.argv[2]))" "$1" "$2"; }

for name in spur_given_shifts helical_shaper; do
  file="$fixtures/$name.ortwal_dat"
  "$calc" geometry "$file" --json >"$tmp/geometry.json" || { echo "FAIL $name: geometry"; fail=1; continue; }
  w1=$(field "$tmp/geometry.json" "repr(d['results']['W1'])")
  m2=$(field "$tmp/geometry.json" "repr(d['results']['Mr2'])")
  "$calc" inspect "$file" --W1 "$w1" --M2 "$m2" --json >"$tmp/inspect.json" 2>"$tmp/err"
  status=$?
  [ $status -eq 0 ] || { echo "FAIL $name: status $status"; cat "$tmp/err"; fail=1; continue; }
  check=$(python3 - "$tmp/geometry.json" "$tmp/inspect.json" <<'EOF'
import json, sys
g = json.load(open(sys.argv[1]))["results"]
r = json.load(open(sys.argv[2]))
problems = []
x1 = r["gears"][0]["normal"]["X"]
x2 = r["gears"][1]["rollers"]["X"]
if abs(x1 - g["X1"]) > 1e-7: problems.append("x1 %r, calculated %r" % (x1, g["X1"]))
if abs(x2 - g["X2"]) > 1e-7: problems.append("x2 %r, calculated %r" % (x2, g["X2"]))
if r["gears"][0]["rollers"] is not None or r["gears"][1]["normal"] is not None: problems.append("a size not measured")
b = r["backlash"]
if b is None or abs(b["jn"]) > 1e-9 or b["positive"]: problems.append("backlash %r" % b)
if r["accepted"]: problems.append("accepted without backlash")
print("; ".join(problems))
EOF
)
  [ -z "$check" ] || { echo "FAIL $name: $check"; fail=1; }
  "$calc" inspect "$file" --W1 "$w1" --M2 "$m2" --strict >/dev/null 2>&1
  [ $? -eq 3 ] || { echo "FAIL $name: --strict without backlash: expected status 3"; fail=1; }
  # The fixtures' tables hold no thickness tolerances: a size is judged neither way.
  "$calc" inspect "$file" --W1 "$w1" --strict >"$tmp/summary" 2>&1
  [ $? -eq 3 ] || { echo "FAIL $name: --strict without limits: expected status 3"; fail=1; }
  grep -q "Заключение: годность не определена" "$tmp/summary" || { echo "FAIL $name: summary"; cat "$tmp/summary"; fail=1; }
  grep -q "нет данных о допусках" "$tmp/summary" || { echo "FAIL $name: no word of the missing tolerances"; fail=1; }
  grep -q "Боковой зазор: измерьте оба колеса" "$tmp/summary" || { echo "FAIL $name: summary lacks the backlash note"; fail=1; }
  "$calc" inspect "$file" --W1 "$w1" --json | field /dev/stdin "repr((d['accepted'], d['gears'][0]['normal']['withinLimits']))" \
    >"$tmp/verdict"
  [ "$(cat "$tmp/verdict")" = "(None, None)" ] || { echo "FAIL $name: JSON verdict $(cat "$tmp/verdict")"; fail=1; }
  # With the designer's EWms = 0.1 and TWm = 0.05, W − 0.125 lies mid-way in the limits.
  sed 's/^\[IniData\]\r\{0,1\}$/&\nEWms1_User=0.1\nTWm1_User=0.05/' "$file" >"$tmp/toleranced.ortwal_dat"
  w1in=$(python3 -c "print(repr($w1 - 0.125))")
  "$calc" inspect "$tmp/toleranced.ortwal_dat" --W1 "$w1in" --strict >"$tmp/summary" 2>&1 ||
    { echo "FAIL $name: --strict on a good gear"; cat "$tmp/summary"; fail=1; }
  grep -q "Заключение: годен" "$tmp/summary" || { echo "FAIL $name: summary"; cat "$tmp/summary"; fail=1; }
done

file="$fixtures/spur_given_shifts.ortwal_dat"
refused() {  # refused TEXT ARGS...: exit status 1 and the reason on stderr
  text=$1
  shift
  "$calc" inspect "$file" "$@" >"$tmp/out" 2>"$tmp/err"
  status=$?
  [ $status -eq 1 ] || { echo "FAIL $*: status $status, expected 1"; fail=1; }
  grep -q "$text" "$tmp/err" || { echo "FAIL $*: no '$text' in"; cat "$tmp/err"; fail=1; }
}
refused "(W1)" --W1 5
refused "(Zn2)" --W2 27.6 --Zn2 0
refused "(Mr1)" --M1 1000
refused "(Aw)" --W1 15.3 --aw 10

usage() {  # usage ARGS...: exit status 2
  "$calc" inspect "$@" >/dev/null 2>&1
  [ $? -eq 2 ] || { echo "FAIL usage $*: expected status 2"; fail=1; }
}
usage "$file"
usage "$file" --W1
usage "$file" --W1 15,3x
usage "$file" --W1 15.3 --Zn1 3.5
usage "$file" --W1 15.3 --W3 1
usage --W1 15.3
usage "$tmp/none.ortwal_dat" --W1 15.3

# A decimal comma is read as in the window's boxes; the report carries the inspection.
"$calc" inspect "$file" --W1 15,25 --report "$tmp/report.html" >/dev/null 2>"$tmp/err" || {
  echo "FAIL --report"; cat "$tmp/err"; fail=1; }
grep -q "Контроль размеров изготовленных колес" "$tmp/report.html" || { echo "FAIL --report: no inspection block"; fail=1; }
grep -q "15.2500" "$tmp/report.html" || { echo "FAIL --report: the measured size is missing"; fail=1; }
"$calc" geometry "$file" --report "$tmp/plain.html" >/dev/null 2>&1
grep -q "Контроль размеров" "$tmp/plain.html" && { echo "FAIL geometry --report: an inspection block"; fail=1; }

"$calc" help inspect >/dev/null || { echo "FAIL help inspect"; fail=1; }

[ $fail -eq 0 ] && echo "all ortwal-calc inspect checks passed"
exit $fail
