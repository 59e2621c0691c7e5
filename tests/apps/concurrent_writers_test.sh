#!/bin/sh
# Writers of one data file that meet: a geometry --write and a design --write
# started together on each of 50 copies of a pair leave every copy as one of
# the two orders leaves it, never the inputs of one pair beside the results of
# the other. A --write that fails (a full disk, a report that cannot be written)
# leaves the file byte for byte as it was, with nothing beside it.
# Usage: concurrent_writers_test.sh ORTWAL_CALC FIXTURE_DIR
set -u
calc=$1
fixtures=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0
copies=50

mkdir "$tmp/files"
cat "$fixtures/geometry/helical_shaper.ortwal_dat" "$fixtures/strength/design_helical.ortwal_dat" >"$tmp/pair"

# The two orders, one after the other.
cp "$tmp/pair" "$tmp/geometry_first"
"$calc" geometry "$tmp/geometry_first" --write >/dev/null && "$calc" design "$tmp/geometry_first" --write >/dev/null ||
  { echo "FAIL: geometry then design"; fail=1; }
cp "$tmp/pair" "$tmp/design_first"
"$calc" design "$tmp/design_first" --write >/dev/null && "$calc" geometry "$tmp/design_first" --write >/dev/null ||
  { echo "FAIL: design then geometry"; fail=1; }
cmp -s "$tmp/geometry_first" "$tmp/design_first" && { echo "FAIL: both orders give one file, so the check shows nothing"; fail=1; }

i=0
while [ $i -lt $copies ]; do cp "$tmp/pair" "$tmp/files/$i"; i=$((i + 1)); done
i=0
while [ $i -lt $copies ]; do
  "$calc" geometry "$tmp/files/$i" --write >/dev/null 2>>"$tmp/errors" &
  "$calc" design "$tmp/files/$i" --write >/dev/null 2>>"$tmp/errors" &
  i=$((i + 1))
done
wait
mixed=0
i=0
while [ $i -lt $copies ]; do
  cmp -s "$tmp/files/$i" "$tmp/geometry_first" || cmp -s "$tmp/files/$i" "$tmp/design_first" || mixed=$((mixed + 1))
  i=$((i + 1))
done
[ $mixed -eq 0 ] || { echo "FAIL: $mixed of $copies files match neither order"; fail=1; }
[ -s "$tmp/errors" ] && { echo "FAIL: writers failed:"; head -5 "$tmp/errors"; fail=1; }
[ "$(ls -A "$tmp/files" | wc -l)" -eq $copies ] || { echo "FAIL: files left beside the data files:"; ls -A "$tmp/files" | head; fail=1; }

# Failed writes change nothing.
unchanged() {  # unchanged WHAT FILE: the file is the pair's, alone in its directory
  cmp -s "$2" "$tmp/pair" || { echo "FAIL $1: the file changed"; fail=1; }
  [ "$(ls -A "$(dirname "$2")" | wc -l)" -eq 1 ] || { echo "FAIL $1: files left beside it"; fail=1; }
}
mkdir "$tmp/full"
cp "$tmp/pair" "$tmp/full/pair"
# Room for the old file (709 bytes) and for the inputs alone (1186), not for
# the inputs and the results (2251): 3 blocks of 512 bytes.
(trap '' XFSZ; ulimit -f 3; "$calc" geometry "$tmp/full/pair" --write >/dev/null 2>"$tmp/err")
[ $? -eq 2 ] || { echo "FAIL full disk: expected status 2"; fail=1; }
grep -q "не удается записать" "$tmp/err" || { echo "FAIL full disk: no message"; cat "$tmp/err"; fail=1; }
unchanged "full disk" "$tmp/full/pair"

mkdir "$tmp/report"
cp "$tmp/pair" "$tmp/report/pair"
"$calc" geometry "$tmp/report/pair" --write --report "$tmp/no/such/dir/report.html" >/dev/null 2>"$tmp/err"
[ $? -eq 2 ] || { echo "FAIL unwritable report: expected status 2"; fail=1; }
unchanged "unwritable report" "$tmp/report/pair"

[ $fail -eq 0 ] && echo "all concurrent and failing writer checks passed"
exit $fail
