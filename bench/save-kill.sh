#!/usr/bin/env bash
# Kills vornex-save with SIGKILL at random moments while it replaces a save file
# (through the same atomic write as the game's saves), and checks after every
# kill that the save still reads and is either the old one or the new one.
#
#   bench/save-kill.sh [build-dir] [kills]      (defaults: build-test, 300)
#
# Prints the kills, how many of them left the temporary file behind (the kill
# came while it was being written), and how many saves did not read (must be 0).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build-test}
kills=${2:-300}
tool=$build/app/vornex-save
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Two saves that differ in their number of level records (about 1.5 MB each).
records() { seq 1 "$1" | sed 's/.*/{"name": "XTests_Primary_Easy_&", "complete": true}/' | paste -sd, -; }
printf '{"levels": [%s]}' "$(records 20000)" >"$work/old.json"
printf '{"levels": [%s]}' "$(records 20001)" >"$work/new.json"
save=$work/saveData.dat
"$tool" write "$save" <"$work/old.json"

# How long one write takes.
start=$(date +%s%N)
"$tool" write "$work/probe.dat" <"$work/new.json"
write_ns=$(($(date +%s%N) - start))

with_temp=0 unreadable=0 old=0 new=0
for ((i = 0; i < kills; ++i)); do
  input=$work/new.json
  ((i % 2)) && input=$work/old.json
  "$tool" write "$save" <"$input" &
  pid=$!
  # Reading and checking the input comes first: the kills fall in the last half
  # of a write and a little after, where the file is written, flushed and renamed.
  delay_ns=$((RANDOM * 32768 + RANDOM))
  delay_ns=$((write_ns / 2 + delay_ns % (write_ns * 6 / 10 + 1)))
  sleep "$(printf '0.%09d' "$delay_ns")"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [ -e "$save.tmp" ] && with_temp=$((with_temp + 1))
  if said=$("$tool" check "$save" 2>&1); then
    case $said in
      *"(20000 levels"*) old=$((old + 1)) ;;
      *"(20001 levels"*) new=$((new + 1)) ;;
      *) unreadable=$((unreadable + 1)); echo "kill $i: neither save: $said" ;;
    esac
  else
    unreadable=$((unreadable + 1))
    cp "$save" "$root/save-kill-$i.dat"
    echo "kill $i: the save does not read (kept as save-kill-$i.dat): $said"
  fi
done
echo "one write: $((write_ns / 1000000)) ms"
echo "kills: $kills, while the temporary file existed: $with_temp, unreadable saves: $unreadable"
echo "the save read afterwards: the old one $old times, the new one $new times"
[ "$unreadable" -eq 0 ]
