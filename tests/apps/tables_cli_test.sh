#!/bin/sh
# ortwal-calc tables end to end: export of the build's tables, import back,
# refusals and usage errors with their exit statuses.
# Usage: tables_cli_test.sh ORTWAL_CALC MODULE_DIR TABLE_SOURCES_DIR
set -u
calc=$1
module=$2
sources=$3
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
expect_err() {  # expect_err NAME TEXT: stderr of the last check holds TEXT
  grep -qF -- "$2" "$tmp/err" || { echo "FAIL $1: stderr lacks '$2':"; cat "$tmp/err"; fail=1; }
}

# The build's module directory holds all tables; their export is the sources
# (line ends aside), and importing the export gives the same bytes.
check "export" 0 "$calc" --module-dir "$module" tables export "$tmp/csv/new"
[ "$(ls "$tmp/csv/new" | wc -l)" -eq 12 ] || { echo "FAIL export: not 12 files"; ls "$tmp/csv/new"; fail=1; }
for source in "$sources"/*.csv; do
  name=$(basename "$source")
  tr -d '\r' <"$source" >"$tmp/expected.csv"
  cmp -s "$tmp/expected.csv" "$tmp/csv/new/$name" || { echo "FAIL export: $name differs from its source"; fail=1; }
done
mkdir "$tmp/db"
check "import" 0 "$calc" tables import "$tmp"/csv/new/*.csv --into "$tmp/db"
for dbf in "$module"/gear_b*.DBF; do
  cmp -s "$dbf" "$tmp/db/$(basename "$dbf")" || { echo "FAIL import: $(basename "$dbf") differs"; fail=1; }
done

# Every table as a Russian spreadsheet program saves it (semicolons, decimal
# commas, CR LF, a byte order mark; written by Python's own CSV writer) makes
# the same dBASE bytes as its source.
mkdir "$tmp/semicolon" "$tmp/semicolon_db"
python3 - "$sources" "$tmp/semicolon" <<'PY' || fail=1
import csv, glob, os, re, sys
for source in glob.glob(os.path.join(sys.argv[1], "*.csv")):
    with open(source, newline="", encoding="utf-8") as f:
        rows = list(csv.reader(f))
    rows = [rows[0]] + [[re.sub(r"^([-+]?\d*)\.(\d+)$", r"\1,\2", c) for c in r] for r in rows[1:]]
    with open(os.path.join(sys.argv[2], os.path.basename(source)), "w", newline="", encoding="utf-8-sig") as f:
        csv.writer(f, delimiter=";", lineterminator="\r\n").writerows(rows)
PY
grep -q "3,5;" "$tmp/semicolon/gear_b06.csv" || { echo "FAIL semicolon: no decimal comma in the converted gear_b06.csv"; fail=1; }
check "semicolon import" 0 "$calc" tables import "$tmp"/semicolon/*.csv --into "$tmp/semicolon_db"
for dbf in "$module"/gear_b*.DBF; do
  cmp -s "$dbf" "$tmp/semicolon_db/$(basename "$dbf")" || { echo "FAIL semicolon import: $(basename "$dbf") differs"; fail=1; }
done
mkdir "$tmp/bad_semicolon"
printf 'TIP;STEP;MODULN;D1;D2;D3;D4\r\n1;3;3,5;6,3;9,0;11;13\r\n1;3;1.234,5;6,3;9,0;11;13\r\n' >"$tmp/bad_semicolon/gear_b06.csv"
check "semicolon refused" 2 "$calc" tables import "$tmp/bad_semicolon/gear_b06.csv" --into "$tmp/semicolon_db"
expect_err "semicolon refused" 'gear_b06.csv, строка 3, столбец MODULN: «1.234,5» — не число'

# A table missing from the module directory is reported and skipped.
mkdir "$tmp/partial"
cp "$module/gear_b01.DBF" "$tmp/partial/"
check "export, tables missing" 0 "$calc" --module-dir "$tmp/partial" tables export "$tmp/part"
expect_err "export, tables missing" "gear_b02.DBF"
[ "$(ls "$tmp/part")" = "gear_b01.csv" ] || { echo "FAIL export, tables missing: wrote $(ls "$tmp/part")"; fail=1; }

# A refused file stops the import with its line; it and the files after it are not written.
mkdir "$tmp/bad" "$tmp/empty"
sed '14s/^\([^,]*,[^,]*,[^,]*,[^,]*\),[^,]*/\1,"12,5"/' "$sources/gear_b06.csv" >"$tmp/bad/gear_b06.csv"
check "refused" 2 "$calc" tables import "$tmp/bad/gear_b06.csv" "$sources/gear_b01.csv" --into "$tmp/empty"
expect_err "refused" 'gear_b06.csv, строка 14, столбец D2: «12,5» — не число'
[ -z "$(ls "$tmp/empty")" ] || { echo "FAIL refused: wrote $(ls "$tmp/empty")"; fail=1; }
check "refused in English" 2 "$calc" --lang en tables import "$tmp/bad/gear_b06.csv" --into "$tmp/empty"
expect_err "refused in English" 'gear_b06.csv, line 14, column D2: "12,5" is not a number'


check "help" 0 "$calc" --help
grep -q "tables import CSV" "$tmp/out" || { echo "FAIL help: no tables command"; fail=1; }
check "no action" 2 "$calc" tables
check "unknown action" 2 "$calc" tables list
check "export without directory" 2 "$calc" tables export
check "import without files" 2 "$calc" tables import --into "$tmp/empty"
check "--into without directory" 2 "$calc" tables import "$sources/gear_b01.csv" --into
check "unknown option" 2 "$calc" tables import --force "$sources/gear_b01.csv"
check "missing file" 2 "$calc" tables import "$tmp/gear_b01.csv" --into "$tmp/empty"
expect_err "missing file" "gear_b01.csv: нет такого файла"
[ $fail -eq 0 ] && echo "all ortwal-calc tables checks passed"
exit $fail
