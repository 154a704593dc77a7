#!/usr/bin/env bash
# Shared set-up for ./run.sh and ./test.sh: installs missing Debian packages
# (as root) or prints the exact command to do so, then configures and builds.
# Usage: tools/setup.sh [--test] [--package] BUILD_DIR [extra cmake arguments...]
# The package lists are tools/packages-run.txt and, with --test, tools/packages-test.txt,
# with --package, tools/packages-package.txt.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
lists=("$here/packages-run.txt")
while [ "${1:-}" = "--test" ] || [ "${1:-}" = "--package" ]; do
  lists+=("$here/packages-${1#--}.txt")
  shift
done
mapfile -t PACKAGES < <(cat "${lists[@]}" | sed -e 's/#.*//' -e 's/[[:space:]]//g' | grep -v '^$')

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  if [ "$(id -u)" -eq 0 ]; then
    echo "setup: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "setup: some packages are missing. Install them with:"
    echo "  sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
fi

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$1; shift
jobs=$(nproc 2>/dev/null || echo 2)
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja "$@" >/dev/null
else
  cmake "$build" "$@" >/dev/null
fi
cmake --build "$build" -j "$jobs"
