#!/bin/bash
# The batch tool against hostile conditions, each case run several times: one
# table row per case with the runs, crashes (ended by a signal it was not
# sent), hangs (still running after the case's time limit), data lost (the
# user's file changed by a command that failed, or holding neither writer's
# order) and wrong output (a wrong exit status, or files left beside the data
# file), then the wall time and peak memory of the costly cases.
#   bench/hostile_cases.sh ORTWAL_CALC [RUNS]
# ORTWAL_CALC is an ortwal-calc in its module directory (a build tree). The big
# inputs come from bench/hostile_files.py, made in a scratch directory.
set -u
calc=$(readlink -f "$1")
runs=${2:-20}
top=$(cd "$(dirname "$0")/.." && pwd)
fixtures=$top/tests/data
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

pair=$work/pair
cat "$fixtures/geometry/helical_shaper.ortwal_dat" "$fixtures/strength/design_helical.ortwal_dat" >"$pair"

printf '%-44s %5s %8s %6s %10s %13s\n' case runs crashes hangs "data lost" "wrong output"
row() { printf '%-44s %5s %8s %6s %10s %13s\n' "$@"; }

# run LIMIT CMD...: the command's status; 124 when it hung, 128+N when a signal ended it.
run() {
  local limit=$1
  shift
  timeout -s KILL "$limit" "$@" >/dev/null 2>&1
}
verdict() {  # verdict STATUS: counts crashes and hangs
  case $1 in
    137) hangs=$((hangs + 1)) ;;
    1[2-9][0-9]) crashes=$((crashes + 1)) ;;
  esac
}
fresh() { rm -rf "$work/d" && mkdir "$work/d" && cp "$pair" "$work/d/$1"; }
alone() { [ "$(ls -A "$work/d" | wc -l)" -eq 1 ]; }

# A full disk when the results are written: room for the inputs alone.
crashes=0 hangs=0 lost=0 wrong=0
for _ in $(seq "$runs"); do
  fresh pair
  # 3 blocks of 512 bytes, as sh counts them: room for the inputs (1186 bytes), not the results (2251).
  sh -c 'trap "" XFSZ; ulimit -f 3; exec timeout -s KILL 20 "$0" geometry "$1" --write >/dev/null 2>&1' "$calc" "$work/d/pair"
  status=$?
  verdict $status
  [ $status -eq 2 ] || wrong=$((wrong + 1))
  cmp -s "$work/d/pair" "$pair" || lost=$((lost + 1))
  alone || wrong=$((wrong + 1))
done
row "full disk during --write" "$runs" $crashes $hangs $lost $wrong

# A geometry --write and a design --write started together on one file.
cp "$pair" "$work/gd" && "$calc" geometry "$work/gd" --write >/dev/null && "$calc" design "$work/gd" --write >/dev/null
cp "$pair" "$work/dg" && "$calc" design "$work/dg" --write >/dev/null && "$calc" geometry "$work/dg" --write >/dev/null
crashes=0 hangs=0 lost=0 wrong=0
rm -rf "$work/c" && mkdir "$work/c"
for i in $(seq "$runs"); do cp "$pair" "$work/c/$i"; done
for i in $(seq "$runs"); do
  run 60 "$calc" geometry "$work/c/$i" --write &
  run 60 "$calc" design "$work/c/$i" --write &
done
for job in $(jobs -p); do
  wait "$job"
  status=$?
  verdict $status
  [ $status -eq 0 ] || wrong=$((wrong + 1))
done
for i in $(seq "$runs"); do cmp -s "$work/c/$i" "$work/gd" || cmp -s "$work/c/$i" "$work/dg" || lost=$((lost + 1)); done
[ "$(ls -A "$work/c" | wc -l)" -eq "$runs" ] || wrong=$((wrong + 1))
row "two writers of one file (pairs)" "$runs" $crashes $hangs $lost $wrong

# --write with a report that cannot be written.
crashes=0 hangs=0 lost=0 wrong=0
for _ in $(seq "$runs"); do
  fresh pair
  run 60 "$calc" geometry "$work/d/pair" --write --report "$work/no/such/dir/r.html"
  status=$?
  verdict $status
  [ $status -eq 2 ] || wrong=$((wrong + 1))
  cmp -s "$work/d/pair" "$pair" || lost=$((lost + 1))
done
row "--write with an unwritable --report" "$runs" $crashes $hangs $lost $wrong

# A read-only data file (mode 444) in a writable directory.
crashes=0 hangs=0 lost=0 wrong=0
for _ in $(seq "$runs"); do
  fresh pair
  chmod 444 "$work/d/pair"
  run 20 "$calc" geometry "$work/d/pair" --write
  status=$?
  verdict $status
  [ $status -eq 2 ] || wrong=$((wrong + 1))
  cmp -s "$work/d/pair" "$pair" || lost=$((lost + 1))
  [ "$(stat -c %a "$work/d/pair")" = 444 ] || wrong=$((wrong + 1))
done
row "read-only data file --write" "$runs" $crashes $hangs $lost $wrong

# A FIFO given as the data file, to show and to --write.
crashes=0 hangs=0 lost=0 wrong=0
for _ in $(seq "$runs"); do
  rm -rf "$work/d" && mkdir "$work/d" && mkfifo "$work/d/fifo"
  for command in "show" "geometry --write"; do
    # shellcheck disable=SC2086
    run 5 "$calc" $command "$work/d/fifo"
    status=$?
    verdict $status
    [ $status -eq 2 ] || wrong=$((wrong + 1))
  done
done
row "FIFO as the data file (show, --write)" "$((runs * 2))" $crashes $hangs $lost $wrong

# A data file whose name is 250 bytes long.
crashes=0 hangs=0 lost=0 wrong=0
long=$(printf 'n%.0s' $(seq 239)).ortwal_dat
for _ in $(seq "$runs"); do
  fresh "$long"
  run 20 "$calc" geometry "$work/d/$long" --write
  status=$?
  verdict $status
  [ $status -eq 0 ] && grep -q '^\[CalcData\]' "$work/d/$long" || wrong=$((wrong + 1))
  alone || wrong=$((wrong + 1))
done
row "250-byte file name --write" "$runs" $crashes $hangs $lost $wrong

# A table import killed while it writes (64 MB of CSV).
python3 "$top/bench/hostile_files.py" "$work/big" >/dev/null
crashes=0 hangs=0 lost=0 wrong=0
kills=$(( (runs + 3) / 4 ))
for _ in $(seq "$kills"); do
  rm -rf "$work/m" && mkdir "$work/m" && printf old >"$work/m/gear_b06.DBF"
  "$calc" tables import "$work/big/csv/gear_b06.csv" --into "$work/m" >/dev/null 2>&1 &
  pid=$!
  # Until the new table is being written beside the old one.
  for _ in $(seq 4000); do
    ls -l "/proc/$pid/fd" 2>/dev/null | grep -q -e "$work/m/.*gear_b06.DBF." -e "$work/m/#" -e "$work/m/.ortwal-" && break
    sleep 0.005
  done
  kill -KILL $pid 2>/dev/null
  wait $pid 2>/dev/null
  [ "$(cat "$work/m/gear_b06.DBF")" = old ] || lost=$((lost + 1))
  [ "$(ls -A "$work/m" | wc -l)" -eq 1 ] || wrong=$((wrong + 1))
done
row "table import killed while writing" "$kills" $crashes $hangs $lost $wrong

echo
printf '%-44s %10s %10s\n' "costly case" "seconds" "peak MB"
cost() {  # cost NAME LIMIT CMD...
  local name=$1 limit=$2
  shift 2
  /usr/bin/time -o "$work/time" -f '%e %M' timeout -s KILL "$limit" "$@" >/dev/null 2>&1
  local status=$?
  set -- $(tail -1 "$work/time")
  if [ $status -eq 137 ] || [ $# -lt 2 ]; then printf '%-44s %10s %10s\n' "$name" ">$limit" "-"; return; fi
  printf '%-44s %10s %10s\n' "$name" "$1" "$(($2 / 1024))"
}
cost "show, 60 MB of short keys" 300 "$calc" show "$work/big/short_keys.ortwal_dat"
cost "show, 60 MB of short keys in the subject" 300 "$calc" show "$work/big/subject_keys.ortwal_dat"
cost "show, 5 000 000 sections" 300 "$calc" show "$work/big/sections.ortwal_dat"
cp "$work/big/blank_tails.ortwal_dat" "$work/bt"
cost "geometry --write, 11 MB, blank section ends" 300 "$calc" geometry "$work/bt" --write
mkdir -p "$work/into"
cost "tables import, 64 MB CSV" 300 "$calc" tables import "$work/big/csv/gear_b06.csv" --into "$work/into"
cost "report of a 1 MB one-word subject" 600 "$calc" geometry "$work/big/subject_word.ortwal_dat" --report "$work/w.pdf"
cost "report of a 200 000-line subject" 600 "$calc" geometry "$work/big/subject_lines.ortwal_dat" --report "$work/l.pdf"
