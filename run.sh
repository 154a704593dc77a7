#!/usr/bin/env bash
# Sets up, builds incrementally and starts the game. Arguments go to the game,
# for example: ./run.sh --scene Title   or   ./run.sh --headless --scene Title --screenshot out.png
# ./run.sh --package builds the .deb and the .tar.gz into build/packages/ instead.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if [ "${1:-}" = "--package" ]; then
  "$root/tools/setup.sh" --package "$root/build" -DVORNEX_BUILD_TESTS=OFF -DVORNEX_BUILD_BENCH=OFF
  (cd "$root/build" && cpack >/dev/null)
  deb=$(ls "$root"/build/packages/vornex_*.deb)
  if command -v lintian >/dev/null; then
    lintian --fail-on error,warning "$deb"
  fi
  rm -rf "$root/build/packages/_CPack_Packages"
  ls -l "$root"/build/packages/*.deb "$root"/build/packages/*.tar.gz
  exit 0
fi
"$root/tools/setup.sh" "$root/build" -DVORNEX_BUILD_TESTS=OFF -DVORNEX_BUILD_BENCH=OFF
export VORNEX_CONTENT="$root/content"
exec "$root/build/app/vornex" "$@"
