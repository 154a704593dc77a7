#!/usr/bin/env bash
# The game in a window beside the peer game Pingus, on one virtual X display:
# CPU per frame, resident memory and the time to the first drawn frame, as
# medians of interleaved runs, and the three ratios Vornex / Pingus (goal: each
# at most 1). Then the frame rate of Vornex at larger window sizes (goal: 60).
#
#   bench/window.sh [path/to/vornex]       (default: build/app/vornex)
#
# Needs (Debian packages): xvfb, xdotool, pingus and a C compiler (gcc), for a
# small preloaded probe (bench/window_probe.c) that counts the frames each game
# presents and notes when the first one with a picture on it appears. Not part
# of ./test.sh: it takes a few minutes and wants those packages.
#
# Settings through the environment: RUNS (3), SECONDS_MEASURED (10), SIZE
# (1280x720), LEVEL (content/levels/showcase/Bridge.json), SIZES (larger window
# sizes for the frame rate, "1920x1080 2400x1080"), RENDERER (passed to
# vornex --renderer when set), PINGUS_LEVEL (a tutorial level).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
game=$(realpath "${1:-$root/build/app/vornex}")
runs=${RUNS:-3}
measured=${SECONDS_MEASURED:-10}
size=${SIZE:-1280x720}
level=${LEVEL:-$root/content/levels/showcase/Bridge.json}
sizes=${SIZES:-1920x1080 2400x1080}
pingus_level=${PINGUS_LEVEL:-/usr/share/games/pingus/data/levels/tutorial/snow10-grumbel.pingus}
pingus=/usr/games/pingus

missing=()
command -v Xvfb > /dev/null || missing+=(xvfb)
command -v xdotool > /dev/null || missing+=(xdotool)
[[ -x $pingus ]] || missing+=(pingus)
command -v cc > /dev/null || missing+=(gcc)
if ((${#missing[@]})); then
  echo "window.sh: install the Debian packages: apt-get install ${missing[*]}" >&2
  exit 2
fi
[[ -x $game ]] || { echo "window.sh: no game at $game; build it first (or name it)" >&2; exit 2; }

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2> /dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
cc -shared -fPIC -O2 -o "$work/probe.so" "$root/bench/window_probe.c" -ldl

# A free display number, and a screen large enough for the largest window.
display=91
while [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 2560x1440x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=":$display"
for _ in $(seq 50); do xdotool getdisplaygeometry > /dev/null 2>&1 && break; sleep 0.1; done
export SDL_AUDIODRIVER=dummy VORNEX_CONTENT=$root/content

now() { date +%s%N; }
probe() { cut -d' ' -f"$1" "$work/probe.txt" 2> /dev/null || echo 0; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# Waits (up to 30 s) for the first drawn frame; prints its time in ms after `start`.
first_frame() {
  local start=$1 first=0
  for _ in $(seq 300); do
    first=$(probe 2)
    [[ $first != 0 && -n $first ]] && break
    sleep 0.1
  done
  echo $(((first - start) / 1000000))
}
# Frames, CPU and memory of process $1 over the measured seconds: "ms_per_frame fps rss_mb".
measure() {
  local pid=$1 f0 f1 c0 c1 t0 t1
  f0=$(probe 1) c0=$(cpu_ticks "$pid") t0=$(now)
  sleep "$measured"
  f1=$(probe 1) c1=$(cpu_ticks "$pid") t1=$(now)
  local rss
  rss=$(awk '/VmRSS/ { print $2 }' "/proc/$pid/status")
  awk -v f=$((f1 - f0)) -v c=$((c1 - c0)) -v t=$((t1 - t0)) -v hz="$(getconf CLK_TCK)" -v r="$rss" \
    'BEGIN { s = t / 1e9; printf "%.2f %.1f %.1f\n", (f > 0 ? c / hz * 1000 / f : 0), f / s, r / 1024 }'
}
launch() { # name, then the command; sets $pid
  rm -f "$work/probe.txt"
  VX_PROBE_FILE=$work/probe.txt LD_PRELOAD=$work/probe.so "$@" > "$work/$name.log" 2>&1 &
  pid=$!
  pids+=("$pid")
}
finish() { kill "$1" 2> /dev/null || true; wait "$1" 2> /dev/null || true; }

run_pingus() {
  local start first w
  name=pingus start=$(now)
  launch "$pingus" -w -g "$size" -u "$work/pingus-home" "$pingus_level"
  first=$(first_frame "$start")
  # The level's start screen: press Play, then let the level settle.
  w=$(timeout 20 xdotool search --sync --pid "$pid" | tail -1) || true
  if [[ -z $w ]] || ! kill -0 "$pid" 2> /dev/null; then
    echo "window.sh: pingus showed no window; this run is left out (see its log: $(tail -1 "$work/pingus.log"))" >&2
    finish "$pid"
    return
  fi
  local width=${size%x*} height=${size#*x}
  xdotool mousemove --window "$w" $((917 * width / 1280)) $((543 * height / 720)) click 1
  sleep 3
  echo "$(measure "$pid") $first"
  finish "$pid"
}
run_vornex() { # window size
  local start first
  local args=(--level "$level" --window "$1")
  [[ -n ${RENDERER:-} ]] && args+=(--renderer "$RENDERER")
  name=vornex start=$(now)
  launch "$game" "${args[@]}"
  first=$(first_frame "$start")
  sleep 3
  if ! kill -0 "$pid" 2> /dev/null; then
    echo "window.sh: vornex ended early; this run is left out (see its log: $(tail -1 "$work/vornex.log"))" >&2
    return
  fi
  echo "$(measure "$pid") $first"
  finish "$pid"
}

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
column_of() { awk -v c="$2" '{ print $c }' "$1" | median; }

: > "$work/pingus.txt"
: > "$work/vornex.txt"
for i in $(seq "$runs"); do
  run_pingus >> "$work/pingus.txt"
  run_vornex "$size" >> "$work/vornex.txt"
done
head -1 "$work/vornex.log"
# The machine's load, which the figures depend on (they are taken side by side to compare alike).
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
printf '%-8s %14s %8s %12s %16s\n' "" "CPU ms/frame" "fps" "resident MB" "first frame ms"
for g in pingus vornex; do
  printf '%-8s %14s %8s %12s %16s\n' "$g" "$(column_of "$work/$g.txt" 1)" "$(column_of "$work/$g.txt" 2)" \
    "$(column_of "$work/$g.txt" 3)" "$(column_of "$work/$g.txt" 4)"
done
for g in pingus vornex; do
  echo "$g first drawn frame, run by run (ms): $(awk '{ printf "%s ", $4 }' "$work/$g.txt")"
done
ratio() { awk -v a="$(column_of "$work/vornex.txt" "$1")" -v b="$(column_of "$work/pingus.txt" "$1")" \
  'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
echo "ratios Vornex / Pingus at $size (medians of $runs runs; goal <= 1):" \
  "CPU per frame $(ratio 1), resident memory $(ratio 3), first drawn frame $(ratio 4)"
for s in $sizes; do
  run_vornex "$s" > "$work/size.txt"
  echo "vornex at $s: $(awk '{ print $2 }' "$work/size.txt") fps, $(awk '{ print $1 }' "$work/size.txt") ms CPU per frame"
done
