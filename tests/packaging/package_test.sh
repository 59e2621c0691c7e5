#!/bin/sh
# The Debian package as a user gets it: cpack builds ortwal_<version>_<arch>.deb
# with its dependencies from dpkg-shlibdeps; unpacked with dpkg-deb into a
# temporary root, the commands there print their version and calculate a
# fixture with the packaged tables; lintian finds no error (its remaining
# warnings and notes are printed).
# Usage: package_test.sh CPACK BUILD_DIR TEST_DATA_DIR VERSION
set -u
cpack=$1
build=$2
data=$3
version=$4
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0

(cd "$build" && "$cpack" -G DEB -B "$tmp/out") >"$tmp/cpack.log" 2>&1 || { cat "$tmp/cpack.log"; exit 1; }
deb=$tmp/out/ortwal_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { echo "FAIL: no $(basename "$deb"), but:"; ls "$tmp/out"; exit 1; }

dpkg-deb --field "$deb" Depends >"$tmp/depends"
for library in libc6 libstdc++6 libqt6core6 libqt6widgets6; do
  grep -q "$library (>= " "$tmp/depends" || { echo "FAIL Depends lacks $library: $(cat "$tmp/depends")"; fail=1; }
done

dpkg-deb -x "$deb" "$tmp/root"
root=$tmp/root
"$root/usr/bin/ortwal-calc" --version >"$tmp/version" 2>&1
grep -q "^ortwal-calc $version (" "$tmp/version" || { echo "FAIL version: $(cat "$tmp/version")"; fail=1; }
"$root/usr/bin/ortwal-calc" geometry "$data/geometry/spur_given_shifts.ortwal_dat" --json >"$tmp/geometry.json" 2>"$tmp/err" ||
  { echo "FAIL geometry: status $?"; cat "$tmp/err"; fail=1; }
cmp -s "$tmp/geometry.json" "$data/geometry/spur_given_shifts.json" ||
  { echo "FAIL geometry: differs from the golden copy"; diff "$data/geometry/spur_given_shifts.json" "$tmp/geometry.json" | head; fail=1; }
for program in ortwal ortwal-host; do
  "$root/usr/bin/$program" --version | grep -q "^$program $version (" || { echo "FAIL $program --version"; fail=1; }
done
# Stripped: no debugging sections left in the programs and libraries.
for binary in "$root"/usr/lib/ortwal/ortwal-calc "$root"/usr/lib/ortwal/*.so; do
  readelf -S "$binary" | grep -q "\.debug_info" && { echo "FAIL $(basename "$binary") is not stripped"; fail=1; }
done

if command -v lintian >/dev/null 2>&1; then
  lintian --fail-on error "$deb" >"$tmp/lintian" 2>&1
  status=$?
  grep -v "running with root privileges" "$tmp/lintian"
  [ $status -eq 0 ] || { echo "FAIL lintian: status $status"; fail=1; }
else
  echo "lintian is not installed: the package was not checked by it"
fi

[ $fail -eq 0 ] && echo "all package checks passed"
exit $fail
