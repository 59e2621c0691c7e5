#!/bin/sh
# ortwal-calc over a module directory holding nothing: no reference tables,
# dictionary, report templates, help pages or materials library. Every fixture
# still calculates or is refused with reasons (never a crash); tolerances the
# tables would give are 0 and all listed as missing; endurance data an empty
# materials table leaves at 0 refuse the endurance; a report names the template
# it lacks (exit 2). The fixture file is never changed.
# Usage: stripped_module_test.sh ORTWAL_CALC TEST_DATA_DIR REPORTS_BUILT(1|0)
set -u
calc=$1
data=$2
reports=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/empty"
fail=0

# run COMMAND FIXTURE [ARGS...]: the status in $status, the output in $tmp/out and $tmp/err.
run() {
  command=$1 fixture=$2
  shift 2
  cp "$fixture" "$tmp/pair.ortwal_dat"
  "$calc" --module-dir "$tmp/empty" "$command" "$tmp/pair.ortwal_dat" "$@" >"$tmp/out" 2>"$tmp/err"
  status=$?
  cmp -s "$fixture" "$tmp/pair.ortwal_dat" || { echo "FAIL $command $(basename "$fixture"): the file was changed"; fail=1; }
}

# Finished runs give finite numbers; a geometry lists every tolerance as missing, each 0.
check_json() {  # check_json NAME
  python3 - "$tmp/out" "$1" <<'PY' || fail=1
import json, sys
name = sys.argv[2]
doc = json.load(open(sys.argv[1]))
results = doc["results"]
# Tip trimming by a shaper cutter does not apply to a rack- or hob-cut gear.
nulls = [k for k, v in results.items() if v is None and k not in ("Flag_20", "Flag_21")]
if nulls:
    print("FAIL", name, ": not finite:", nulls); sys.exit(1)
if "MissingTolerances" in results:
    names = [base + str(g) for g in (1, 2)
             for base in ("Fr", "Fvw", "Fi_", "fpt", "ff", "fi__", "Fb", "EaLow", "EWms", "EWmsII", "TWm")]
    missing = results["MissingTolerances"]
    if sorted(missing) != sorted(names):
        print("FAIL", name, ": missing tolerances", missing); sys.exit(1)
    nonzero = [k for k in names if results[k] != 0]
    if nonzero:
        print("FAIL", name, ": tolerances not 0:", nonzero); sys.exit(1)
PY
}

for fixture in "$data"/geometry/*.ortwal_dat "$data"/strength/*.ortwal_dat; do
  for command in geometry strength endurance design; do
    name="$command $(basename "$fixture")"
    run "$command" "$fixture" --json
    case $status in
      0) check_json "$name" ;;
      1) grep -q "расчет не выполняется:" "$tmp/err" && [ "$(wc -l <"$tmp/err")" -ge 2 ] ||
           { echo "FAIL $name: refused without reasons:"; cat "$tmp/err"; fail=1; } ;;
      *) echo "FAIL $name: status $status"; cat "$tmp/err"; fail=1 ;;
    esac
  done
done

# The materials table is missing, so a gear without endurance limits keeps 0 and is refused.
run endurance "$data/strength/endurance_planetary.ortwal_dat"
[ $status -eq 1 ] && grep -q "(Sigma_Hlim_1)" "$tmp/err" && grep -q "(Sigma_Flim_2)" "$tmp/err" ||
  { echo "FAIL endurance without materials: status $status"; cat "$tmp/err"; fail=1; }

# The same pair with its limits in the file calculates, so that its report is asked for.
python3 - "$data/strength/endurance_planetary.ortwal_dat" "$tmp/limits.ortwal_dat" <<'PY'
import sys
text = open(sys.argv[1], "rb").read()
limits = b"Sigma_Hlim_1=630\r\nSigma_Hlim_2=610\r\nSigma_Flim_1=490\r\nSigma_Flim_2=472.5\r\n"
open(sys.argv[2], "wb").write(text.replace(b"[IniResourceData]\r\n", b"[IniResourceData]\r\n" + limits, 1))
PY

if [ "$reports" = 1 ]; then
  for job in "geometry geometry/helical_shaper Ortwal_GM" "strength strength/strength_helical Ortwal_ST" \
             "design strength/design_helical Ortwal_PR"; do
    set -- $job
    run "$1" "$data/$2.ortwal_dat" --report "$tmp/report.pdf"
    [ $status -eq 2 ] && grep -q "Forms/Report/$3.html" "$tmp/err" ||
      { echo "FAIL $1 --report: status $status"; cat "$tmp/err"; fail=1; }
    [ ! -e "$tmp/report.pdf" ] || { echo "FAIL $1 --report: a report was written"; fail=1; }
  done
  cp "$tmp/limits.ortwal_dat" "$tmp/given.ortwal_dat"
  run endurance "$tmp/given.ortwal_dat" --report "$tmp/report.pdf"
  [ $status -eq 2 ] && grep -q "Forms/Report/Ortwal_RS.html" "$tmp/err" ||
    { echo "FAIL endurance --report: status $status"; cat "$tmp/err"; fail=1; }
  [ ! -e "$tmp/report.pdf" ] || { echo "FAIL endurance --report: a report was written"; fail=1; }
fi

[ $fail -eq 0 ] && echo "all stripped module directory checks passed"
exit $fail
