#!/bin/sh
# ortwal-calc over several data files: one JSON line per file in the order of
# the arguments (a refused or missing file gives its line with "error" and the
# others go on), the summaries under their headings, the worst status, the
# list from standard input, --write per file; and the same output in one
# thread and in eight for generated files, each line what the file alone gives.
# Usage: calc_list_test.sh ORTWAL_CALC TEST_DATA_DIR
set -u
calc=$1
data=$2
here=$(dirname "$0")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0

good=$data/geometry/spur_given_shifts.ortwal_dat
refused=$data/geometry/refused_no_roller.ortwal_dat
missing=$tmp/none.ortwal_dat

"$calc" geometry "$good" "$refused" "$missing" --json >"$tmp/lines" 2>"$tmp/err"
status=$?
[ $status -eq 2 ] || { echo "FAIL three files: status $status, expected 2"; fail=1; }
grep -q "refused_no_roller.ortwal_dat: расчет не выполняется:" "$tmp/err" && grep -q "none.ortwal_dat: нет такого файла" "$tmp/err" ||
  { echo "FAIL three files: messages on stderr"; cat "$tmp/err"; fail=1; }
python3 - "$tmp/lines" "$good" "$refused" "$missing" "$tmp/first.json" <<'PY' || fail=1
import json, sys
lines = open(sys.argv[1], encoding="utf-8").read().split("\n")
if lines[-1] != "" or len(lines) != 4:
    print("FAIL three files: not three lines:", lines); sys.exit(1)
docs = [json.loads(line) for line in lines[:3]]
if [d.get("file") for d in docs] != sys.argv[2:5]:
    print("FAIL three files: files out of order:", [d.get("file") for d in docs]); sys.exit(1)
first, second, third = docs
problems = []
if "error" in first or set(first) != {"file", "results", "log", "findings", "calcData", "readWarnings"}:
    problems.append("first: %s" % sorted(first))
if "расчет не выполняется" not in second.get("error", "") or [r["field"] for r in second.get("refusals", [])] != ["Dr1"] \
        or "results" in second:
    problems.append("second: %s" % second)
if "нет такого файла" not in third.get("error", "") or set(third) != {"file", "error"}:
    problems.append("third: %s" % third)
for p in problems:
    print("FAIL three files,", p)
del first["file"]
json.dump(first, open(sys.argv[5], "w", encoding="utf-8"), ensure_ascii=False)
sys.exit(1 if problems else 0)
PY
python3 "$here/json_compare.py" "$data/geometry/spur_given_shifts.json" "$tmp/first.json" ||
  { echo "FAIL three files: the first line differs from the file's own golden output"; fail=1; }

# The list from standard input, between arguments, gives the same lines.
printf '%s\n\n%s\r\n' "$refused" "$missing" | "$calc" geometry "$good" - --json >"$tmp/stdin" 2>/dev/null
cmp -s "$tmp/lines" "$tmp/stdin" || { echo "FAIL list from standard input"; diff "$tmp/lines" "$tmp/stdin" | head; fail=1; }

# Summaries one after the other, each under its file's name; the worst status of a good and a refused file is 1.
"$calc" geometry "$good" "$refused" >"$tmp/text" 2>"$tmp/err"
status=$?
[ $status -eq 1 ] || { echo "FAIL summaries: status $status, expected 1"; fail=1; }
[ "$(grep '^==> ' "$tmp/text")" = "$(printf '==> %s <==\n==> %s <==' "$good" "$refused")" ] ||
  { echo "FAIL summaries: headings"; grep '^==> ' "$tmp/text"; fail=1; }
"$calc" geometry "$good" >"$tmp/alone"
awk 'NR > 1 && /^==> / { exit } NR > 1' "$tmp/text" | head -n -1 | cmp -s - "$tmp/alone" ||
  { echo "FAIL summaries: the first differs from the file's own"; fail=1; }

usage() {  # usage NAME TEXT ARGS...: status 2 and TEXT on stderr
  name=$1 text=$2
  shift 2
  "$calc" "$@" >/dev/null 2>"$tmp/err"
  got=$?
  [ $got -eq 2 ] && grep -q -- "$text" "$tmp/err" || { echo "FAIL $name: status $got"; cat "$tmp/err"; fail=1; }
}
usage "--report of two files" "задайте один файл данных" geometry "$good" "$good" --report "$tmp/r.pdf"
usage "-j 0" "после -j нужно число" geometry "$good" -j 0
usage "-j without a number" "после -j нужно число" geometry "$good" "$good" -j
usage "-jx" "после -j нужно число" geometry "$good" -jx

# --write writes each file of the list.
cp "$good" "$tmp/a.ortwal_dat"
cp "$data/geometry/centre_distance.ortwal_dat" "$tmp/b.ortwal_dat"
"$calc" geometry "$tmp/a.ortwal_dat" "$tmp/b.ortwal_dat" --write -j 2 >/dev/null 2>"$tmp/err" ||
  { echo "FAIL --write of two files: status $?"; cat "$tmp/err"; fail=1; }
for f in a b; do
  grep -q '^\[CalcData\]' "$tmp/$f.ortwal_dat" || { echo "FAIL --write of two files: $f has no [CalcData]"; fail=1; }
done

# Generated files: the same output in one thread and in eight; sampled lines
# are what each file gives alone.
python3 "$here/vary_fixtures.py" "$tmp/geometry" 200 "$data"/geometry/*.ortwal_dat >"$tmp/geometry.list"
strength=$data/strength
python3 "$here/vary_fixtures.py" "$tmp/endurance" 200 "$strength/endurance_planetary.ortwal_dat" \
  "$strength/refused_regime.ortwal_dat" "$strength/endurance_planetary.ortwal_dat" >"$tmp/endurance.list"
for command in geometry endurance; do
  "$calc" "$command" - --json <"$tmp/$command.list" >"$tmp/one" 2>"$tmp/one.err"
  one=$?
  "$calc" "$command" - --json -j 8 <"$tmp/$command.list" >"$tmp/eight" 2>"$tmp/eight.err"
  eight=$?
  [ $one -eq $eight ] || { echo "FAIL $command threads: status $one in one thread, $eight in eight"; fail=1; }
  cmp -s "$tmp/one" "$tmp/eight" && cmp -s "$tmp/one.err" "$tmp/eight.err" ||
    { echo "FAIL $command threads: eight threads print otherwise than one"; fail=1; }
  [ "$(grep -c '"results"' "$tmp/one")" -ge 100 ] || { echo "FAIL $command threads: not half of the files calculated"; fail=1; }
  samples="0 1 2 3 4 5 6 7 8 9 10 11 57 199"
  for k in $samples; do
    "$calc" "$command" "$(sed -n "$((k + 1))p" "$tmp/$command.list")" --json >"$tmp/alone.$k.json" 2>/dev/null
  done
  python3 - "$tmp/one" "$tmp/alone" $samples <<'PY' || { echo "FAIL $command threads: lines differ from the files alone"; fail=1; }
import json, sys
lines = open(sys.argv[1], encoding="utf-8").read().split("\n")
differ = []
for k in sys.argv[3:]:
    line = json.loads(lines[int(k)])
    alone = json.load(open("%s.%s.json" % (sys.argv[2], k), encoding="utf-8"))
    name = line.pop("file")
    line.pop("error", None)
    if line != alone:
        differ.append(name)
print("\n".join(differ))
sys.exit(1 if differ else 0)
PY
done

[ $fail -eq 0 ] && echo "all ortwal-calc list checks passed"
exit $fail
