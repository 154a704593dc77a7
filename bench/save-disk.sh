#!/usr/bin/env bash
# The save on a full disk and in a read-only data folder: a won test that cannot
# be saved is reported (vornex-sim exits 2), the game itself plays on, and the
# save that was there before is left whole and readable. Needs root (it mounts
# two small tmpfs folders); prints what happened in each case.
#
#   bench/save-disk.sh [build-dir]      (default: build-test)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build-test}
if [ "$(id -u)" -ne 0 ]; then
  echo "save-disk: needs root to mount small file systems; skipped"
  exit 0
fi
export VORNEX_CONTENT=$root/content SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
mounts=()
cleanup() {
  for m in "${mounts[@]}"; do umount "$m" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
replay=$work/replay.json
echo '{"test": "Training__Basic_1", "seed": 1, "actions": []}' >"$replay"
echo '{"levels": [{"name": "XTests_Primary_Easy_1", "complete": false}]}' >"$work/before.json"

# A data folder on its own small file system, holding a save from before.
folder() {
  mkdir -p "$work/$1"
  mount -t tmpfs -o size=256k tmpfs "$work/$1"
  mounts+=("$work/$1")
  "$build/app/vornex-save" write "$work/$1/saveData.dat" <"$work/before.json"
  cp "$work/$1/saveData.dat" "$work/$1.before"
}

failures=0
check() { # NAME: the run's exit code and message, and the save kept
  local name=$1 code=$2 said=$3
  local kept="kept whole"
  cmp -s "$work/$name/saveData.dat" "$work/$name.before" || kept="CHANGED"
  "$build/app/vornex-save" check "$work/$name/saveData.dat" >/dev/null || kept="UNREADABLE"
  local reported=no
  grep -q "progress not saved" <<<"$said" && reported=yes
  echo "$name: vornex-sim exit $code, failure reported: $reported, the earlier save: $kept"
  [ "$code" -eq 2 ] && [ "$reported" = yes ] && [ "$kept" = "kept whole" ] || failures=$((failures + 1))
}

folder full
dd if=/dev/zero of="$work/full/filler" bs=4k 2>/dev/null || true # fills the rest
set +e
said=$("$build/app/vornex-sim" Training__Basic_1 --replay "$replay" --data-dir "$work/full" 2>&1)
code=$?
set -e
check full "$code" "$said"

folder readonly
mount -o remount,ro "$work/readonly"
set +e
said=$("$build/app/vornex-sim" Training__Basic_1 --replay "$replay" --data-dir "$work/readonly" 2>&1)
code=$?
set -e
check readonly "$code" "$said"

# The game in a window would show the same run; headless it must end normally.
set +e
"$build/app/vornex" --headless --scene Training__Basic_1 --frames 450 --data-dir "$work/readonly" >/dev/null 2>&1
game=$?
set -e
echo "readonly: the game played 450 frames and exited $game"
[ "$game" -eq 0 ] || failures=$((failures + 1))
[ "$failures" -eq 0 ]
