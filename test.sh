#!/usr/bin/env bash
# Sets up, builds everything (tests and benchmarks included) and runs the whole
# test suite through CTest. Exits non-zero on any failure.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
# Optimised like the game, without debug information: a third less compile time,
# which keeps the whole suite within its budget on a two-core machine.
"$root/tools/setup.sh" --test "$root/build-test" -DVORNEX_BUILD_TESTS=ON -DVORNEX_BUILD_BENCH=ON -DVORNEX_WERROR=$werror \
  -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG"
export VORNEX_CONTENT="$root/content" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
cd "$root/build-test"
ctest --output-on-failure -j "$(nproc 2>/dev/null || echo 2)" --timeout 300
