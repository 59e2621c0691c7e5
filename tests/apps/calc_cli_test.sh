#!/bin/sh
# ortwal-calc end to end: output of `show` against its golden copy, exit statuses.
# Usage: calc_cli_test.sh ORTWAL_CALC TEST_DATA_DIR
set -u
calc=$1
data=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0
check() {  # check NAME EXPECTED_STATUS COMMAND...
  name=$1; expected=$2; shift 2
  "$@" >"$tmp/out" 2>"$tmp/err"
  status=$?
  if [ "$status" -ne "$expected" ]; then
    echo "FAIL $name: status $status, expected $expected"; cat "$tmp/err"; fail=1
  fi
}

check "show" 0 "$calc" show "$data/entry/complete.ortwal_dat"
if ! python3 "$(dirname "$0")/json_compare.py" "$data/entry/complete.json" "$tmp/out"; then
  echo "FAIL show: output differs from complete.json"; diff "$data/entry/complete.json" "$tmp/out" | head -20; fail=1
fi
check "help" 0 "$calc" --help
grep -q "show FILE" "$tmp/out" || { echo "FAIL help: no command list"; fail=1; }
check "no arguments" 2 "$calc"
check "unknown command" 2 "$calc" frobnicate x
grep -q "unknown command" "$tmp/err" || { echo "FAIL unknown command: no message"; fail=1; }
check "missing file" 2 "$calc" show "$tmp/none.ortwal_dat"
grep -q "none.ortwal_dat" "$tmp/err" || { echo "FAIL missing file: message lacks the path"; fail=1; }
check "directory" 2 "$calc" show "$tmp"
check "two files" 2 "$calc" show a b
printf '[IniData]\r\nMn=2,5\r\nZ1=abc\r\n' >"$tmp/odd.ortwal_dat"
check "odd values" 0 "$calc" show "$tmp/odd.ortwal_dat"
grep -q '"Mn": 2.5,' "$tmp/out" && grep -q '"Z1": 0,' "$tmp/out" || { echo "FAIL odd values"; fail=1; }
[ $fail -eq 0 ] && echo "all ortwal-calc checks passed"
exit $fail
