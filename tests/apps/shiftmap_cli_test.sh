#!/bin/sh
# ortwal-calc shiftmap end to end: the JSON of a spur pair by shifts and of one
# by centre distance checked against the relations they must keep, the SVG
# and PNG pictures where the build draws them, and the refusals and usage
# errors with their exit statuses.
# Usage: shiftmap_cli_test.sh ORTWAL_CALC FIXTURE_DIR PICTURES(1|0)
set -u
calc=$1
fixtures=$2
pictures=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0

# The 20/40 pair by shifts 0, 0: the undercut line of gear 1 at
# x1 = 1 - 20 sin²20° / 2, forbidden on its left; the current point at the origin.
"$calc" shiftmap "$fixtures/spur_given_shifts.ortwal_dat" --out "$tmp/map.json" 2>"$tmp/err" ||
  { echo "FAIL json: status $?"; cat "$tmp/err"; fail=1; }
python3 - "$tmp/map.json" <<'PY' || fail=1
import json, math, sys
m = json.load(open(sys.argv[1], encoding="utf-8"))
problems = []
kinds = {(l["kind"], l["gear"]) for l in m["lines"] if l["polylines"]}
for want in [("undercutShift", 1), ("interference", 1), ("interference", 2), ("pointedTip", 1), ("contactRatio", None)]:
    if want not in kinds:
        problems.append("no line %s" % (want,))
undercut = next(l for l in m["lines"] if l["kind"] == "undercutShift" and l["gear"] == 1)
xmin = 1 - 20 * math.sin(math.radians(20)) ** 2 / 2
points = [p for line in undercut["polylines"] for p in line]
if len(points) != 351 or any(abs(p[0] - xmin) > 1e-4 for p in points):
    problems.append("the undercut line of gear 1 is not x1 = %.5f" % xmin)
if not points[1][1] > points[0][1]:
    problems.append("the undercut line does not run upwards (forbidden side on its left)")
if undercut["findings"] != ["undercutShift", "undercut"] or not undercut["bounds"]:
    problems.append("the undercut line stands for %s" % undercut["findings"])
if m["points"]["current"] != [0, 0] or m["fixedSum"] is not None:
    problems.append("current point %s, fixed sum %s" % (m["points"]["current"], m["fixedSum"]))
if m["grid"]["points"] != [351, 351] or not m["contactRatio"] or not m["centreDistance"]:
    problems.append("grid %s, %d contact-ratio and %d centre-distance lines"
                    % (m["grid"]["points"], len(m["contactRatio"]), len(m["centreDistance"])))
for p in problems:
    print("FAIL json:", p)
sys.exit(1 if problems else 0)
PY

# By centre distance 61 mm: the sum the distance requires, the current point on it.
"$calc" shiftmap "$fixtures/centre_distance.ortwal_dat" --out "$tmp/aw.json" --hardened --step 0.02 2>"$tmp/err" ||
  { echo "FAIL centre distance: status $?"; cat "$tmp/err"; fail=1; }
python3 - "$tmp/aw.json" <<'PY' || fail=1
import json, sys
m = json.load(open(sys.argv[1], encoding="utf-8"))
x1, x2 = m["points"]["current"]
ok = (m["fixedAw"] == 61 and abs(x1 + x2 - m["fixedSum"]) < 1e-12 and m["grid"]["points"] == [176, 176]
      and m["grid"]["tipThickness"] == 0.4
      and all(l["findings"] == ["pointedTip"] for l in m["lines"] if l["kind"] == "pointedTip"))
if not ok:
    print("FAIL centre distance:", m["fixedAw"], m["fixedSum"], m["points"], m["grid"])
sys.exit(0 if ok else 1)
PY

if [ "$pictures" = 1 ]; then
  "$calc" shiftmap "$fixtures/helical_shaper.ortwal_dat" --out "$tmp/map.SVG" 2>"$tmp/err" ||
    { echo "FAIL svg: status $?"; cat "$tmp/err"; fail=1; }
  grep -q "<svg" "$tmp/map.SVG" && grep -q "Интерференция зубьев шестерни" "$tmp/map.SVG" ||
    { echo "FAIL svg: not a picture with its legend"; fail=1; }
  "$calc" shiftmap "$fixtures/spur_given_shifts.ortwal_dat" --out "$tmp/map.png" 2>"$tmp/err" ||
    { echo "FAIL png: status $?"; cat "$tmp/err"; fail=1; }
  python3 -c "
import struct, sys
head = open(sys.argv[1], 'rb').read(24)
sys.exit(0 if head[:8] == b'\x89PNG\r\n\x1a\n' and struct.unpack('>II', head[16:24]) == (1600, 1000) else 1)
" "$tmp/map.png" || { echo "FAIL png: not a 1600 x 1000 PNG"; fail=1; }
  "$calc" shiftmap "$fixtures/spur_given_shifts.ortwal_dat" --out "$tmp/none/map.png" >/dev/null 2>&1
  [ $? -eq 2 ] || { echo "FAIL unwritable picture: expected status 2"; fail=1; }
fi

status() {  # status EXPECTED TEXT ARGS...: the exit status and, on stderr, TEXT
  expected=$1 text=$2
  shift 2
  "$calc" shiftmap "$@" >"$tmp/out" 2>"$tmp/err"
  got=$?
  [ $got -eq "$expected" ] || { echo "FAIL $*: status $got, expected $expected"; fail=1; }
  grep -q -- "$text" "$tmp/err" || { echo "FAIL $*: no '$text' in"; cat "$tmp/err"; fail=1; }
}
status 1 "по коэффициентам смещения и по межосевому" "$fixtures/given_tips.ortwal_dat" --out "$tmp/x.json"
status 1 "(Dr1)" "$fixtures/refused_no_roller.ortwal_dat" --out "$tmp/x.json"
status 1 "Шаг сетки" "$fixtures/spur_given_shifts.ortwal_dat" --out "$tmp/x.json" --step 0
status 1 "Пределы коэффициента смещения x1" "$fixtures/spur_given_shifts.ortwal_dat" --out "$tmp/x.json" --from 2 --to 1
status 2 "после --out нужен файл" "$fixtures/spur_given_shifts.ortwal_dat"
status 2 "после --out нужен файл" "$fixtures/spur_given_shifts.ortwal_dat" --out "$tmp/map.txt"
status 2 "после --step нужно число" "$fixtures/spur_given_shifts.ortwal_dat" --out "$tmp/x.json" --step fine
status 2 "нет такого файла" "$tmp/none.ortwal_dat" --out "$tmp/x.json"
[ ! -e "$tmp/x.json" ] || { echo "FAIL a refused map wrote its file"; fail=1; }

[ $fail -eq 0 ] && echo "all ortwal-calc shiftmap checks passed"
exit $fail
