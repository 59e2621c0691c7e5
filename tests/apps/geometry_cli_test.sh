#!/bin/sh
# ortwal-calc geometry end to end on fixture files: --json against golden
# copies (regenerate with ORTWAL_UPDATE_GOLDEN=1 and review the diff), the
# readable summary, refusals with exit status 1, and --write. Numbers are
# compared to 1e-9 relative, texts exactly (json_compare.py).
# Usage: geometry_cli_test.sh ORTWAL_CALC FIXTURE_DIR
set -u
calc=$1
fixtures=$2
compare=$(dirname "$0")/json_compare.py
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0

for name in spur_given_shifts centre_distance helical_shaper given_tips undercut; do
  "$calc" geometry "$fixtures/$name.ortwal_dat" --json >"$tmp/$name.json" 2>"$tmp/err"
  status=$?
  if [ $status -ne 0 ]; then echo "FAIL $name: status $status"; cat "$tmp/err"; fail=1; continue; fi
  if [ -n "${ORTWAL_UPDATE_GOLDEN:-}" ]; then cp "$tmp/$name.json" "$fixtures/$name.json"; fi
  if ! python3 "$compare" "$fixtures/$name.json" "$tmp/$name.json"; then
    echo "FAIL $name: --json differs from $name.json"; fail=1
  fi
done

"$calc" geometry "$fixtures/undercut.ortwal_dat" >"$tmp/summary" 2>&1 || { echo "FAIL summary: status $?"; fail=1; }
grep -q "Подрезание зуба на шестерне" "$tmp/summary" || { echo "FAIL summary: the log is missing"; fail=1; }
grep -q "Межосевое расстояние aw, мм" "$tmp/summary" || { echo "FAIL summary: the results are missing"; fail=1; }

refused() {  # refused FIXTURE TEXT: exit status 1 and the reason on stderr
  "$calc" geometry "$fixtures/$1.ortwal_dat" >"$tmp/out" 2>"$tmp/err"
  status=$?
  [ $status -eq 1 ] || { echo "FAIL $1: status $status, expected 1"; fail=1; }
  grep -q "$2" "$tmp/err" || { echo "FAIL $1: no '$2' in"; cat "$tmp/err"; fail=1; }
}
refused refused_no_roller "(Dr1)"
refused refused_helix_hand "направление спирали"
refused refused_tip_shift "диаметра вершин = 58.8"

# Under a Russian locale the numbers a user reads take the decimal comma; the
# JSON keeps the full stop.
LC_ALL=ru_RU.UTF-8 "$calc" geometry "$fixtures/spur_given_shifts.ortwal_dat" >"$tmp/ru" 2>&1
grep -q "Межосевое расстояние aw, мм *60,000" "$tmp/ru" || { echo "FAIL ru_RU: no decimal comma"; cat "$tmp/ru"; fail=1; }
LC_ALL=ru_RU.UTF-8 "$calc" geometry "$fixtures/spur_given_shifts.ortwal_dat" --json >"$tmp/ru.json" 2>&1
python3 "$compare" "$fixtures/spur_given_shifts.json" "$tmp/ru.json" || { echo "FAIL ru_RU: the JSON changed"; fail=1; }

"$calc" geometry "$tmp/none.ortwal_dat" >/dev/null 2>&1
[ $? -eq 2 ] || { echo "FAIL missing file: expected status 2"; fail=1; }
"$calc" geometry >/dev/null 2>&1
[ $? -eq 2 ] || { echo "FAIL no file: expected status 2"; fail=1; }

# --write stores the inputs and the results section, as "Запись" does.
cp "$fixtures/centre_distance.ortwal_dat" "$tmp/written.ortwal_dat"
"$calc" geometry "$tmp/written.ortwal_dat" --write >/dev/null 2>"$tmp/err" || { echo "FAIL --write"; cat "$tmp/err"; fail=1; }
grep -q '^\[CalcData\]' "$tmp/written.ortwal_dat" || { echo "FAIL --write: no [CalcData]"; fail=1; }
grep -q '^\[IniProjectData\]' "$tmp/written.ortwal_dat" || { echo "FAIL --write: no input sections"; fail=1; }
"$calc" geometry "$tmp/written.ortwal_dat" --json >"$tmp/again.json" 2>/dev/null
python3 "$compare" "$fixtures/centre_distance.json" "$tmp/again.json" >/dev/null || { echo "FAIL --write: the written file calculates differently"; fail=1; }

[ $fail -eq 0 ] && echo "all ortwal-calc geometry checks passed"
exit $fail
