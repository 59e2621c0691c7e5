#!/bin/sh
# ortwal-calc --report end to end on fixture files, with the module's own
# templates: each of the four reports as an A4 PDF whose pages are numbered
# "стр. N из M" with M its page count, carrying the report's title, and as the
# filled HTML; a refused calculation writes none; usage and file errors.
# Usage: report_pdf_test.sh ORTWAL_CALC FIXTURE_DIR
set -u
calc=$1
data=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0

report() {  # report COMMAND FIXTURE TITLE: the PDF and the HTML of one calculation
  command=$1 fixture=$2 title=$3
  pdf=$tmp/$command.pdf
  "$calc" "$command" "$data/$fixture.ortwal_dat" --report "$pdf" >/dev/null 2>"$tmp/err"
  status=$?
  if [ $status -ne 0 ] || [ -s "$tmp/err" ]; then
    echo "FAIL $command: status $status"; cat "$tmp/err"; fail=1; return
  fi
  pdfinfo "$pdf" >"$tmp/info" 2>&1 || { echo "FAIL $command: no PDF"; cat "$tmp/info"; fail=1; return; }
  grep -Eq '^Page size: +595(\.[0-9]+)? x 842(\.[0-9]+)? pts \(A4\)' "$tmp/info" ||
    { echo "FAIL $command: not A4"; cat "$tmp/info"; fail=1; }
  grep -q "^Title: *$title\$" "$tmp/info" || { echo "FAIL $command: title"; grep Title "$tmp/info"; fail=1; }
  pages=$(sed -n 's/^Pages: *//p' "$tmp/info")
  page=1
  while [ "$page" -le "$pages" ]; do
    pdftotext -f "$page" -l "$page" "$pdf" - | grep -q "стр. $page из $pages" ||
      { echo "FAIL $command: page $page of $pages is not numbered so"; fail=1; }
    page=$((page + 1))
  done
  pdftotext "$pdf" - | tr '\n' ' ' | grep -q "$title" || { echo "FAIL $command: no '$title' in the text"; fail=1; }

  "$calc" "$command" "$data/$fixture.ortwal_dat" --report "$tmp/$command.html" >/dev/null 2>"$tmp/err" ||
    { echo "FAIL $command: HTML status $?"; cat "$tmp/err"; fail=1; return; }
  grep -q "$title" "$tmp/$command.html" || { echo "FAIL $command: no '$title' in the HTML"; fail=1; }
  echo "ok $command: $pages page(s)"
}
report geometry geometry/helical_shaper "Геометрический расчет"
report strength strength/strength_helical "Расчет на прочность при действии максимальной нагрузки"
report endurance strength/endurance_planetary "Расчет на выносливость"
report design strength/design_spur "Проектный расчет"

expect() {  # expect STATUS TEXT CASE ARGS...: the exit status, TEXT on stderr, no report written
  status=$1 text=$2 name=$3
  shift 3
  rm -f "$tmp/out.pdf"
  "$calc" "$@" >/dev/null 2>"$tmp/err"
  got=$?
  [ $got -eq "$status" ] || { echo "FAIL $name: status $got, expected $status"; cat "$tmp/err"; fail=1; }
  grep -q -- "$text" "$tmp/err" || { echo "FAIL $name: no '$text' in"; cat "$tmp/err"; fail=1; }
  [ ! -e "$tmp/out.pdf" ] || { echo "FAIL $name: a report was written"; fail=1; }
}
spur=$data/geometry/spur_given_shifts.ortwal_dat
expect 2 "нужен файл .pdf или .html" "other ending" geometry "$spur" --report "$tmp/out.txt"
expect 2 "нужен файл .pdf или .html" "no file after --report" geometry "$spur" --report
expect 2 "out.pdf: не удается записать" "unwritable" geometry "$spur" --report "$tmp/no/such/dir/out.pdf"
expect 1 "расчет не выполняется" "refused" geometry "$data/geometry/refused_no_roller.ortwal_dat" --report "$tmp/out.pdf"
mkdir "$tmp/module"
expect 2 "Не найден шаблон отчета" "no template" --module-dir "$tmp/module" geometry "$spur" --report "$tmp/out.pdf"

[ $fail -eq 0 ] && echo "all report checks passed"
exit $fail
