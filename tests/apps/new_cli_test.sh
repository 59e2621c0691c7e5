#!/bin/sh
# `ortwal-calc new` end to end: each kind of pair it writes reads without a
# warning and every calculation takes it as it is, all checks holding; the
# three variants give one pair; bad arguments, an existing file and a module
# directory without tables are refused with status 2 and no file is written.
# Usage: new_cli_test.sh ORTWAL_CALC
set -u
calc=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0

# key FILE KEY: the value of KEY in the data file (Windows-1251 read as UTF-8).
key() { iconv -f CP1251 -t UTF-8 "$1" | tr -d '\r' | sed -n "s/^$2=//p"; }

# Options, then key=value pairs the file must hold.
cases='
spur||VariantCalc=vcX Betn=0.000000 Direction_Spiral=dsCentr KindOfProcess_1=kpRack Dr1=3.500 Aw=0.000 Zo1=0 EWms1_User= Mater_Gears_1=40Х Sigma_Hlim_1=610.000 Sh_1=1.100 QuanRegime=1 Th_k_1=10.000 BentGear=bgNone
by_aw|--variant aw|VariantCalc=vcAw Aw=60.000 X1=0.00000
by_da|--variant da|VariantCalc=vcDa Da1=44.000 Da2=84.000
helical|--helical|Betn=15.000000 Direction_Spiral=dsRight Dr1=3.500 BentGear=bgBent
helical_by_aw|--helical --variant aw|VariantCalc=vcAw Aw=62.117
shaper_1|--shaper 1|KindOfProcess_1=kpGearShaperCutter Zo1=38 Dao1=81.000 Bo1=15.000 KindOfProcess_2=kpRack
helical_shapers|--helical --shaper 1 --shaper 2|KindOfProcess_1=kpGearShaperCutter KindOfProcess_2=kpGearShaperCutter Zo2=48 Betn=15.000000
'
echo "$cases" | while IFS='|' read -r name options expected; do
  [ -n "$name" ] || continue
  file="$tmp/$name.ortwal_dat"
  # shellcheck disable=SC2086
  "$calc" new "$file" $options 2>"$tmp/err" || { echo "FAIL new $name: status $?"; cat "$tmp/err"; exit 1; }
  for pair in $expected; do
    want=${pair#*=} k=${pair%%=*}
    got=$(key "$file" "$k")
    [ "$got" = "$want" ] || { echo "FAIL new $name: $k=$got, expected $want"; exit 1; }
  done
  for command in geometry strength endurance design; do
    "$calc" "$command" "$file" --json --strict >"$tmp/$name.$command.json" 2>"$tmp/err" ||
      { echo "FAIL new $name: $command status $?"; cat "$tmp/err"; exit 1; }
    [ -s "$tmp/err" ] && { echo "FAIL new $name: $command says"; cat "$tmp/err"; exit 1; }
  done
  :
done || fail=1

# One pair in three variants: by the tip diameters the same shifts, by the
# centre distance the same centre distance with the shifts split.
python3 - "$tmp" <<'PY' || fail=1
import json, sys
tmp = sys.argv[1]
def results(name):
    return json.load(open(f"{tmp}/{name}.geometry.json"))["results"]
x, aw, da = results("spur"), results("by_aw"), results("by_da")
for name, r in (("by_aw", aw), ("by_da", da)):
    if abs(r["Aw"] - x["Aw"]) > 1e-6:
        print(f"FAIL new {name}: aw {r['Aw']}, by the shifts {x['Aw']}"); sys.exit(1)
if any(abs(da[k] - x[k]) > 1e-6 for k in ("X1", "X2", "Da1", "Da2")):
    print("FAIL new by_da: not the pair of the shifts 0"); sys.exit(1)
if abs(aw["X1"] + aw["X2"]) > 1e-6 or aw["X1"] <= 0:
    print("FAIL new by_aw: the shifts 0 are not split", aw["X1"], aw["X2"]); sys.exit(1)
helical = results("helical")
if not helical["Betb"] > 0 or abs(results("helical_by_aw")["Aw"] - 62.117) > 1e-9:
    print("FAIL new helical: no helix"); sys.exit(1)
PY

# check NAME STATUS MESSAGE ARGS...: the status, and the message on standard error.
check() {
  name=$1 expected=$2 message=$3
  shift 3
  "$calc" "$@" >"$tmp/out" 2>"$tmp/err"
  status=$?
  [ "$status" -eq "$expected" ] || { echo "FAIL $name: status $status, expected $expected"; cat "$tmp/err"; fail=1; }
  [ -z "$message" ] || grep -q -- "$message" "$tmp/err" || { echo "FAIL $name: no '$message'"; cat "$tmp/err"; fail=1; }
}
check "no file" 2 "не задано имя файла данных" new
check "no file but options" 2 "не задано имя файла данных" new --helical
check "unknown variant" 2 "после --variant нужно x, aw или da, а не «y»" new "$tmp/v.ortwal_dat" --variant y
check "variant without a value" 2 "после --variant нужно" new "$tmp/v.ortwal_dat" --variant
check "unknown gear" 2 "после --shaper нужен номер колеса, 1 или 2, а не «3»" new "$tmp/v.ortwal_dat" --shaper 3
check "unknown option" 2 "лишний аргумент «--frob»" new "$tmp/v.ortwal_dat" --frob
check "two files" 2 "лишний аргумент" new "$tmp/v.ortwal_dat" "$tmp/w.ortwal_dat"
[ -e "$tmp/v.ortwal_dat" ] && { echo "FAIL refused: a file was written"; fail=1; }

printf '[IniData]\r\nZ1=17\r\n' >"$tmp/mine.ortwal_dat"
cp "$tmp/mine.ortwal_dat" "$tmp/before"
check "existing file" 2 "уже существует; --force заменяет его" new "$tmp/mine.ortwal_dat"
cmp -s "$tmp/mine.ortwal_dat" "$tmp/before" || { echo "FAIL existing file: changed"; fail=1; }
ln -s "$tmp/nowhere" "$tmp/link.ortwal_dat"
check "dangling link" 2 "уже существует" new "$tmp/link.ortwal_dat"
check "forced" 0 "" new "$tmp/mine.ortwal_dat" --force
[ "$(key "$tmp/mine.ortwal_dat" Z1)" = 20 ] || { echo "FAIL forced: not replaced"; fail=1; }
check "no directory" 2 "pair.ortwal_dat: не удается записать" new "$tmp/none/pair.ortwal_dat"
mkdir "$tmp/empty"
check "no tables" 2 "нет диаметра для модуля" --module-dir "$tmp/empty" new "$tmp/bare.ortwal_dat"
[ -e "$tmp/bare.ortwal_dat" ] && { echo "FAIL no tables: a file was written"; fail=1; }

check "help" 0 "" help new
for option in "--helical" "--variant x|aw|da" "--shaper 1|2" "--force"; do
  awk -v o="  $option" 'index($0, o) == 1 && (length($0) == length(o) || substr($0, length(o) + 1, 1) == " ") { found = 1 }
    END { exit !found }' "$tmp/out" || { echo "FAIL help new: no $option"; fail=1; }
done

[ $fail -eq 0 ] && echo "all ortwal-calc new checks passed"
exit $fail
