#!/usr/bin/env bash
# A soak: every shipped solution, again and again in one process, for ten
# minutes (or as long as asked); resident memory is sampled every 5 seconds.
# Prints the rounds played and the resident memory after the first round and at
# the end: the two must stay close (growth means something is kept per run).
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
if ((${#samples[@]} >= 2)); then
  sorted=$(printf '%s\n' "${samples[@]}" | sort -n)
  echo "resident memory: ${samples[0]} MB at 5 s, ${samples[-1]} MB at the end," \
       "highest $(tail -n1 <<<"$sorted") MB, median $(sed -n "$(((${#samples[@]} + 1) / 2))p" <<<"$sorted") MB"
fi
[ "$status" -eq 0 ] || { tail -n 20 "$work/err"; exit 1; }
