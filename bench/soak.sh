#!/usr/bin/env bash
# A soak: every shipped solution, again and again in one process, for ten
# minutes (or as long as asked); resident memory is sampled every 5 seconds.
# Prints the rounds played and the resident memory in the second and in the last
# minute: the two must stay close (growth means something is kept per run).
#
#   bench/soak.sh [build-dir] [seconds]      (defaults: build-test, 600)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build-test}
seconds=${2:-600}
export VORNEX_CONTENT=$root/content SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/app/vornex-sim" --verify "$root/content/solutions" --repeat-for "$seconds" >"$work/out" 2>"$work/err" &
pid=$!
rss() { awk '/^VmRSS/ {print int($2 / 1024)}' "/proc/$pid/status" 2>/dev/null || true; }
samples=()
while kill -0 "$pid" 2>/dev/null; do
  sleep 5
  now=$(rss)
  [ -n "$now" ] && samples+=("$now")
done
status=0
wait "$pid" || status=$?
rounds=$(grep -c '^test ' "$work/out" || true)
echo "rounds of every solution: $rounds in ${seconds} s, exit $status"
# Medians of a minute's samples: the second minute (after warming up) and the last.
median() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }
n=${#samples[@]}
if ((n >= 36)); then
  echo "resident memory (MB), medians of a minute: second minute $(median "${samples[@]:12:12}")," \
       "last minute $(median "${samples[@]:n-12:12}"); highest $(printf '%s\n' "${samples[@]}" | sort -n | tail -n1)"
elif ((n >= 2)); then
  echo "resident memory (MB): ${samples[0]} at 5 s, ${samples[n-1]} at the end (too short a run for medians)"
fi
[ "$status" -eq 0 ] || { tail -n 20 "$work/err"; exit 1; }
