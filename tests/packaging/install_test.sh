#!/bin/sh
# `cmake --install` into a temporary prefix, and the installation used as a
# user and a host programmer use it: the commands on the PATH are relative
# links that still find the module directory, the desktop entry names a
# command and an icon that are there, the man pages and the header are in
# place, and a host project of its own finds the package, links the module
# and runs.
# Usage: install_test.sh CMAKE BUILD_DIR TEST_DATA_DIR HOST_PROJECT_DIR
set -u
cmake=$1
build=$2
data=$3
host=$4
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0
prefix=$tmp/prefix

"$cmake" --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1 || { cat "$tmp/install.log"; exit 1; }

for program in ortwal ortwal-calc ortwal-host; do
  link=$prefix/bin/$program
  target=$(readlink "$link")
  case $target in
    ../*/ortwal/$program) ;;
    *) echo "FAIL bin/$program: not a relative link into the module directory: '$target'"; fail=1 ;;
  esac
  [ -x "$link" ] || { echo "FAIL bin/$program: the link does not reach a program"; fail=1; }
  "$link" --version >"$tmp/out" 2>&1 && grep -q "^$program 5" "$tmp/out" || { echo "FAIL bin/$program --version"; cat "$tmp/out"; fail=1; }
  zcat "$prefix/share/man/man1/$program.1.gz" 2>/dev/null | grep -q "^\.TH ${program}" -i ||
    { echo "FAIL man page of $program"; fail=1; }
done

# Through the link, the calculation reads the installed tables: the same
# results as the golden copy, and no tolerance reported missing.
"$prefix/bin/ortwal-calc" geometry "$data/geometry/helical_shaper.ortwal_dat" --json >"$tmp/out" 2>"$tmp/err" ||
  { echo "FAIL geometry through bin/: status $?"; cat "$tmp/err"; fail=1; }
cmp -s "$tmp/out" "$data/geometry/helical_shaper.json" || { echo "FAIL geometry through bin/: differs from the golden copy"; fail=1; }
# A PDF report through the link: the tool finds its twin ortwal-calc-qt beside itself.
"$prefix/bin/ortwal-calc" geometry "$data/geometry/helical_shaper.ortwal_dat" --report "$tmp/report.pdf" >/dev/null 2>"$tmp/err" &&
  [ "$(head -c 5 "$tmp/report.pdf")" = "%PDF-" ] || { echo "FAIL PDF report through bin/"; cat "$tmp/err"; fail=1; }
# The launcher through its link, without a display: refused, not aborted.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/ortwal" >/dev/null 2>"$tmp/err"
[ $? -eq 2 ] && grep -q "нет графического дисплея" "$tmp/err" || { echo "FAIL bin/ortwal without a display"; cat "$tmp/err"; fail=1; }

# The help pages in both languages, as staged in the build.
module=$(dirname "$(readlink -f "$prefix/bin/ortwal-calc")")
[ -f "$module/help/101.html" ] && [ -f "$module/help/en/101.html" ] || { echo "FAIL help pages not installed in $module/help"; fail=1; }
for page in "$build"/help/*.html "$build"/help/en/*.html; do
  cmp -s "$page" "$module/${page#"$build"/}" || { echo "FAIL help page ${page#"$build"/} not installed"; fail=1; }
done

desktop=$prefix/share/applications/ortwal.desktop
grep -qx "Exec=ortwal" "$desktop" && grep -qx "Icon=ortwal" "$desktop" || { echo "FAIL desktop entry: Exec or Icon"; fail=1; }
icon=$prefix/share/icons/hicolor/scalable/apps/ortwal.svg
python3 -c "import sys, xml.etree.ElementTree as t; r = t.parse(sys.argv[1]).getroot(); sys.exit(r.tag != '{http://www.w3.org/2000/svg}svg')" "$icon" ||
  { echo "FAIL icon: not an SVG document"; fail=1; }
[ -f "$prefix/include/ortwal/ortwal_module.h" ] || { echo "FAIL header not installed"; fail=1; }

# A host project finds the package, links Ortwal::module and runs.
if "$cmake" -S "$host" -B "$tmp/host" -DCMAKE_PREFIX_PATH="$prefix" >"$tmp/host.log" 2>&1 &&
   "$cmake" --build "$tmp/host" >>"$tmp/host.log" 2>&1; then
  "$tmp/host/host" >"$tmp/out" 2>&1 || { echo "FAIL host: status $?"; fail=1; }
  grep -qx "Ortwal 5.5 in $prefix/lib.*/ortwal: entry points linked" "$tmp/out" || { echo "FAIL host:"; cat "$tmp/out"; fail=1; }
else
  echo "FAIL host project:"; tail -20 "$tmp/host.log"; fail=1
fi
# A release the package does not satisfy is not found.
"$cmake" -S "$host" -B "$tmp/host6" -DCMAKE_PREFIX_PATH="$prefix" -DORTWAL_REQUIRED_VERSION=6 >"$tmp/host6.log" 2>&1 &&
  { echo "FAIL host asking for Ortwal 6: configured"; fail=1; }
grep -q "OrtwalConfig.cmake, version: 5.5" "$tmp/host6.log" || { echo "FAIL host asking for Ortwal 6:"; tail "$tmp/host6.log"; fail=1; }

[ $fail -eq 0 ] && echo "all installation checks passed"
exit $fail
