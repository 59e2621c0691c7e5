#!/bin/sh
# ortwal-calc strength, endurance and design end to end on fixture files:
# --json against golden copies (regenerate with ORTWAL_UPDATE_GOLDEN=1 and
# review the diff), summaries, refusals with exit status 1, and --write.
# Usage: strength_cli_test.sh ORTWAL_CALC FIXTURE_DIR
set -u
calc=$1
fixtures=$2
compare=$(dirname "$0")/json_compare.py
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0

golden() {  # golden COMMAND FIXTURE
  "$calc" "$1" "$fixtures/$2.ortwal_dat" --json >"$tmp/$2.json" 2>"$tmp/err"
  status=$?
  if [ $status -ne 0 ]; then echo "FAIL $1 $2: status $status"; cat "$tmp/err"; fail=1; return; fi
  if [ -n "${ORTWAL_UPDATE_GOLDEN:-}" ]; then cp "$tmp/$2.json" "$fixtures/$2.json"; fi
  python3 "$compare" "$fixtures/$2.json" "$tmp/$2.json" || {
    echo "FAIL $1 $2: --json differs from $2.json"; fail=1; }
}
golden strength strength_helical
golden endurance endurance_planetary
golden design design_helical
golden design design_spur

# --strict: exit status 3 when a verdict fails, the results written all the same.
"$calc" strength "$fixtures/strength_helical.ortwal_dat" --strict --json >"$tmp/strict.json" 2>/dev/null
[ $? -eq 3 ] || { echo "FAIL strength --strict: expected status 3 for a wheel that fails"; fail=1; }
grep -q '"holds": false' "$tmp/strict.json" || { echo "FAIL strength --strict: no failed verdict in the JSON"; fail=1; }
"$calc" design "$fixtures/design_spur.ortwal_dat" --strict >/dev/null 2>&1
[ $? -eq 0 ] || { echo "FAIL design --strict: a proposal that holds exits 0"; fail=1; }

summary() {  # summary COMMAND FIXTURE TEXT
  "$calc" "$1" "$fixtures/$2.ortwal_dat" >"$tmp/out" 2>&1 || { echo "FAIL $1 summary: status $?"; fail=1; }
  grep -q "$3" "$tmp/out" || { echo "FAIL $1 summary: no '$3'"; fail=1; }
}
summary strength strength_helical "Расчетное контактное напряжение"
summary endurance endurance_planetary "Ресурс по контакту, час"
summary design design_helical "Межосевое расстояние aw, мм"

refused() {  # refused COMMAND FIXTURE TEXT
  "$calc" "$1" "$fixtures/$2.ortwal_dat" >"$tmp/out" 2>"$tmp/err"
  status=$?
  [ $status -eq 1 ] || { echo "FAIL $2: status $status, expected 1"; fail=1; }
  grep -q "$3" "$tmp/err" || { echo "FAIL $2: no '$3' in"; cat "$tmp/err"; fail=1; }
}
refused strength refused_no_stress "(Sigma_Hd_2)"
refused strength refused_scheme "(Typ_Gear = 9)"
refused endurance refused_regime "Режим нагружения № 2 задан некорректно"
refused design refused_design_speed "(NVed)"

# The design's proposal written back is the geometry's input: the proposed
# pair reads back, and the geometric calculation of the file calculates it at
# the proposed centre distance with the recommended roller or ball diameter.
for proposal in design_spur design_helical; do
  cp "$fixtures/$proposal.ortwal_dat" "$tmp/proposal.ortwal_dat"
  "$calc" design "$tmp/proposal.ortwal_dat" --write >/dev/null 2>"$tmp/err" || {
    echo "FAIL design --write $proposal"; cat "$tmp/err"; fail=1; }
  "$calc" show "$tmp/proposal.ortwal_dat" >"$tmp/shown.json" 2>/dev/null
  "$calc" geometry "$tmp/proposal.ortwal_dat" --json >"$tmp/geometry.json" 2>"$tmp/err" || {
    echo "FAIL geometry of the written $proposal: status $?"; cat "$tmp/err"; fail=1; }
  python3 - "$tmp/shown.json" "$fixtures/$proposal.json" "$tmp/geometry.json" <<'PY' || fail=1
import json, sys
shown = json.load(open(sys.argv[1]))
proposal = json.load(open(sys.argv[2]))["results"]
geometry = json.load(open(sys.argv[3]))["results"]
for key in ("Z1", "Z2", "Mn", "B1", "B2", "X1", "X2"):
    if abs(shown[key] - proposal[key]) > 5e-4:
        print("FAIL design --write:", key, shown[key], "!=", proposal[key]); sys.exit(1)
if not (shown["Dr1"] > 0 and shown["Dr1"] == shown["Dr2"]):
    print("FAIL design --write: no recommended roller diameter", shown["Dr1"], shown["Dr2"]); sys.exit(1)
if abs(geometry["Aw"] - proposal["Aw"]) > 5e-4:
    print("FAIL geometry of the written proposal: aw", geometry["Aw"], "!=", proposal["Aw"]); sys.exit(1)
PY
done

[ $fail -eq 0 ] && echo "all ortwal-calc strength, endurance and design checks passed"
exit $fail
