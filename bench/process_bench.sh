#!/bin/sh
# Whole-process timings of the batch tool, beside /bin/true measured in the
# same run: one geometric calculation with --json, and 1000 generated data
# files in one call, in one thread and in eight (and, for comparison, in a
# shell loop of one call per file). Medians, with hyperfine when it is
# installed, else of five rounds of runs timed by date.
# Usage: bench/process_bench.sh [BUILD_DIR] [RUNS]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-200}
calc=$build/ortwal-calc
fixture=$root/tests/data/geometry/helical_shaper.ortwal_dat
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

python3 "$root/tests/apps/vary_fixtures.py" "$tmp/files" 1000 \
  "$root"/tests/data/geometry/centre_distance.ortwal_dat "$root"/tests/data/geometry/given_tips.ortwal_dat \
  "$root"/tests/data/geometry/helical_shaper.ortwal_dat "$root"/tests/data/geometry/spur_given_shifts.ortwal_dat \
  "$root"/tests/data/geometry/undercut.ortwal_dat >"$tmp/list"

# median NAME RUNS COMMAND: prints "NAME: median ms", the time also in $median_ms.
median() {
  name=$1 count=$2 command=$3
  if command -v hyperfine >/dev/null 2>&1; then
    hyperfine -N --warmup 10 --runs "$count" --export-json "$tmp/h.json" "$command" >/dev/null 2>&1
    median_ms=$(python3 -c 'import json, sys; print("%.3f" % (json.load(open(sys.argv[1]))["results"][0]["median"] * 1e3))' "$tmp/h.json")
  else
    # Rounds of runs timed whole (the loop's own cost is the same for every
    # command); the median of the rounds' means.
    : >"$tmp/times"
    per=$((count / 5))
    [ $per -ge 1 ] || per=1
    for round in 1 2 3 4 5; do
      start=$(date +%s%N)
      k=0
      while [ $k -lt $per ]; do
        eval "$command" >/dev/null 2>&1 || true
        k=$((k + 1))
      done
      end=$(date +%s%N)
      echo $(((end - start) / per)) >>"$tmp/times"
    done
    median_ms=$(sort -n "$tmp/times" | awk '{ t[NR] = $1 } END { printf "%.3f", t[3] / 1e6 }')
  fi
  printf '%-44s %10s ms\n' "$name:" "$median_ms"
}

command -v hyperfine >/dev/null 2>&1 && echo "hyperfine, $runs runs a command" || echo "date loop, $runs runs a command"
median "/bin/true" "$runs" "/bin/true"
true_ms=$median_ms
median "ortwal-calc geometry FILE --json" "$runs" "$calc geometry $fixture --json"
python3 -c 'import sys; print("%-44s %10.1f x  (target <= 3)" % ("  that over /bin/true:", float(sys.argv[1]) / float(sys.argv[2])))' \
  "$median_ms" "$true_ms"
median "ortwal-calc --help" "$runs" "$calc --help"

many=$((runs / 20))
[ $many -ge 5 ] || many=5
files=$(echo "$tmp"/files/pair*.ortwal_dat)
median "1000 files, one call, 1 thread" "$many" "$calc geometry $files --json"
echo "                                              (target <= 500 ms)"
median "1000 files, one call, -j 8" "$many" "$calc geometry $files --json -j 8"
echo "                                              (target <= 150 ms)"
start=$(date +%s%N)
for file in "$tmp"/files/pair*.ortwal_dat; do "$calc" geometry "$file" --json >/dev/null; done
end=$(date +%s%N)
printf '%-44s %10.3f ms\n' "1000 files, a shell loop of calls (once):" "$(echo "$start $end" | awk '{ print ($2 - $1) / 1e6 }')"
