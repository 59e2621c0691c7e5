#!/bin/sh
# ortwal-calc loads no Qt library: ldd lists none, and a calculation with its
# help, JSON and HTML report maps none (the dynamic loader's own record of the
# libraries it opens). A PDF report, the geometry report and pictures are
# handed to ortwal-calc-qt beside it; without the twin they are refused saying
# why and the other reports still written.
# Usage: calc_without_qt_test.sh ORTWAL_CALC TEST_DATA_DIR
set -u
calc=$1
data=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0

ldd "$calc" >"$tmp/ldd" 2>&1 || { echo "FAIL ldd: status $?"; cat "$tmp/ldd"; fail=1; }
grep -i "libQt" "$tmp/ldd" && { echo "FAIL ldd lists Qt libraries"; fail=1; }

loaded() {  # loaded NAME ARGS...: the libraries the loader opens for the run
  name=$1
  shift
  LD_DEBUG=files "$calc" "$@" >/dev/null 2>"$tmp/loader"
  grep -q "file=" "$tmp/loader" || { echo "FAIL $name: the loader recorded nothing"; fail=1; }
  grep "file=.*libQt" "$tmp/loader" | head -3 | grep . && { echo "FAIL $name maps Qt"; fail=1; }
}
loaded "--help" --help
loaded "geometry --json" geometry "$data/geometry/helical_shaper.ortwal_dat" --json
loaded "endurance --report .html" endurance "$data/strength/endurance_planetary.ortwal_dat" --report "$tmp/r.html"
[ -s "$tmp/r.html" ] || { echo "FAIL endurance --report .html: no report"; fail=1; }

# Without its twin beside it the tool still writes an HTML report that has no
# figures, and refuses the PDF saying why; with it, the PDF is made.
mkdir "$tmp/alone"
cp "$calc" "$tmp/alone/ortwal-calc"
module=$(dirname "$calc")/
fixture=$data/strength/endurance_planetary.ortwal_dat
"$tmp/alone/ortwal-calc" --module-dir "$module" endurance "$fixture" --report "$tmp/alone.html" >/dev/null 2>"$tmp/err" &&
  [ -s "$tmp/alone.html" ] || { echo "FAIL HTML report without the twin"; cat "$tmp/err"; fail=1; }
"$tmp/alone/ortwal-calc" --module-dir "$module" endurance "$fixture" --report "$tmp/alone.pdf" >/dev/null 2>"$tmp/err"
status=$?
[ $status -eq 2 ] && grep -q "ortwal-calc-qt" "$tmp/err" && [ ! -e "$tmp/alone.pdf" ] ||
  { echo "FAIL PDF report without the twin: status $status"; cat "$tmp/err"; fail=1; }
if [ -x "$(dirname "$calc")/ortwal-calc-qt" ]; then
  "$calc" endurance "$fixture" --report "$tmp/handed.pdf" >/dev/null 2>"$tmp/err" && [ -s "$tmp/handed.pdf" ] ||
    { echo "FAIL PDF report through the twin"; cat "$tmp/err"; fail=1; }
fi

[ $fail -eq 0 ] && echo "ortwal-calc loads no Qt"
exit $fail
