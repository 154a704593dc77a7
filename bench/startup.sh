#!/usr/bin/env bash
# Start-up time and memory of the game: one headless frame of a test scene,
# measured with /usr/bin/time -v (Debian package "time"). Budget: under 150 ms
# wall clock and under 50 MB peak resident memory.
#
#   bench/startup.sh [path/to/vornex] [scene]     (defaults: build/app/vornex, RenderTest)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
game=${1:-$root/build/app/vornex}
scene=${2:-RenderTest}
runs=${RUNS:-5}
if [[ ! -x /usr/bin/time ]]; then
  echo "startup.sh: /usr/bin/time is missing; install the Debian package \"time\"" >&2
  exit 2
fi
if [[ ! -x $game ]]; then
  echo "startup.sh: no game at $game; build it first (or name it as the first argument)" >&2
  exit 2
fi
export VORNEX_CONTENT=${VORNEX_CONTENT:-$root/content} SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# The first run warms the file cache; the median of the others is reported.
"$game" --headless --scene "$scene" --frames 1 --seed 1 > /dev/null
for i in $(seq "$runs"); do
  /usr/bin/time -v "$game" --headless --scene "$scene" --frames 1 --seed 1 --screenshot "$out/shot.png" \
    > /dev/null 2> "$out/time.$i"
done
times=$(for i in $(seq "$runs"); do
  grep 'Elapsed (wall clock)' "$out/time.$i" | awk -F': ' '{ split($2, t, ":"); print t[1] * 60 + t[2] }'
done | sort -n)
peaks=$(for i in $(seq "$runs"); do grep 'Maximum resident' "$out/time.$i" | awk -F': ' '{ print $2 }'; done | sort -n)
median() { awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
ms=$(echo "$times" | median | awk '{ printf "%d", $1 * 1000 }')
mb=$(echo "$peaks" | median | awk '{ printf "%.1f", $1 / 1024 }')
echo "start-up of scene $scene, one frame, median of $runs runs: ${ms} ms, peak resident ${mb} MB"
ok=1
(( ms < 150 )) || { echo "  over the 150 ms budget" >&2; ok=0; }
awk -v m="$mb" 'BEGIN { exit !(m < 50) }' || { echo "  over the 50 MB budget" >&2; ok=0; }
(( ok ))
