#!/usr/bin/env bash
# Shared set-up of ./test and ./run: install missing Debian packages, configure
# (the first time, or when the cmake arguments change; the build itself
# reconfigures when a CMakeLists.txt changes), build. Quiet when nothing is to
# do: of the build's output only what it rebuilds is shown, all of it with -v.
# Usage: scripts/setup.sh [-v] BUILD_DIR [extra cmake args...]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
verbose=0
if [ "${1:-}" = "-v" ]; then verbose=1; shift; fi
build_dir=$1; shift

# One query for all the listed packages; those not installed, or unknown to dpkg, are missing.
mapfile -t wanted < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' -e '/^$/d' "$top/debian-packages.txt")
installed=$(dpkg-query -W -f='${Package} ${db:Status-Abbrev}\n' "${wanted[@]}" 2>/dev/null | awk '$2 == "ii" { print $1 }')
missing=()
for pkg in "${wanted[@]}"; do
  grep -qxF "$pkg" <<<"$installed" || missing+=("$pkg")
done

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing Debian packages: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The tests also run under a Russian locale, whose decimal separator is a comma.
if ! locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$'; then
  echo "Generating the ru_RU.UTF-8 locale"
  "${sudo_cmd[@]}" localedef -i ru_RU -f UTF-8 ru_RU.UTF-8
fi

args="-DCMAKE_BUILD_TYPE=RelWithDebInfo $*"
if [ ! -f "$build_dir/Makefile" ] || [ "$(cat "$build_dir/.setup-args" 2>/dev/null)" != "$args" ]; then
  mkdir -p "$build_dir"
  # shellcheck disable=SC2086  # the arguments are words
  if ! cmake -S "$top" -B "$build_dir" $args >"$build_dir/configure.log" 2>&1; then
    cat "$build_dir/configure.log" >&2
    exit 1
  fi
  [ "$verbose" = 1 ] && cat "$build_dir/configure.log"
  echo "$args" >"$build_dir/.setup-args"
fi

jobs=$(nproc 2>/dev/null || echo 2)
if [ "$verbose" = 1 ]; then
  cmake --build "$build_dir" -j "$jobs" -- --no-print-directory
else
  # The lines every build prints, rebuilt or not.
  cmake --build "$build_dir" -j "$jobs" -- --no-print-directory 2>&1 |
    { grep --line-buffered -vE '^\[ *[0-9]+%\] (Built target |Automatic (MOC|RCC|UIC)[A-Za-z ]* for target )|^Consolidate compiler generated dependencies of target ' || true; }
fi
