#!/usr/bin/env bash
# Sets up, builds incrementally and starts the game. Arguments go to the game,
# for example: ./run.sh --scene Title   or   ./run.sh --headless --scene Title --screenshot out.png
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$root/tools/setup.sh" "$root/build" -DVORNEX_BUILD_TESTS=OFF -DVORNEX_BUILD_BENCH=OFF
export VORNEX_CONTENT="$root/content"
exec "$root/build/app/vornex" "$@"
