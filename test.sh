#!/usr/bin/env bash
# Sets up, builds everything (tests and benchmarks included) and runs the whole
# test suite through CTest. Exits non-zero on any failure.
#
#   ./test.sh              build-test/: the suite, with brief libFuzzer runs of the
#                          fuzz targets that need no engine when clang is present
#   ./test.sh --sanitize   build-sanitize/: the whole game built with clang (when
#                          present) under AddressSanitizer, UndefinedBehaviorSanitizer
#                          and LeakSanitizer, every fuzz target a libFuzzer program of
#                          the whole game; the suite must run clean. A second build:
#                          opt-in, it does not fit the two-core budget of a CI run.
#
# VORNEX_FUZZ_SECONDS sets the length of each libFuzzer run (default 5, and 30
# with --sanitize).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
export VORNEX_CONTENT="$root/content" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
if [ "${1:-}" = "--sanitize" ]; then
  export VORNEX_FUZZ_SECONDS=${VORNEX_FUZZ_SECONDS:-30}
  compiler=() fuzz=OFF
  if command -v clang++ >/dev/null 2>&1; then
    compiler=(-DCMAKE_CXX_COMPILER=clang++) fuzz=ON
  fi
  # Assertions stay on; every sanitizer finding fails its test.
  "$root/tools/setup.sh" --test "$root/build-sanitize" "${compiler[@]}" -DVORNEX_BUILD_TESTS=ON \
    -DVORNEX_BUILD_BENCH=OFF -DVORNEX_WERROR=$werror -DVORNEX_SANITIZE=address,undefined \
    -DVORNEX_FUZZ=$fuzz -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g"
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  cd "$root/build-sanitize"
  ctest --output-on-failure -j "$(nproc 2>/dev/null || echo 2)" --timeout 900
  exit
fi
export VORNEX_FUZZ_SECONDS=${VORNEX_FUZZ_SECONDS:-5}
# Optimised like the game, without debug information: a third less compile time,
# which keeps the whole suite within its budget on a two-core machine.
"$root/tools/setup.sh" --test "$root/build-test" -DVORNEX_BUILD_TESTS=ON -DVORNEX_BUILD_BENCH=ON -DVORNEX_WERROR=$werror \
  -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG"
cd "$root/build-test"
ctest --output-on-failure -j "$(nproc 2>/dev/null || echo 2)" --timeout 300
