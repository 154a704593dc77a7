#!/usr/bin/env bash
# Sets up, builds everything (tests and benchmarks included) and runs the whole
# test suite through CTest. Exits non-zero on any failure.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
"$root/tools/setup.sh" --test "$root/build-test" -DVORNEX_BUILD_TESTS=ON -DVORNEX_BUILD_BENCH=ON -DVORNEX_WERROR=$werror
export VORNEX_CONTENT="$root/content" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
cd "$root/build-test"
ctest --output-on-failure -j "$(nproc 2>/dev/null || echo 2)" --timeout 300
