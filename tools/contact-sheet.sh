#!/usr/bin/env bash
# Contact sheet of a zone: every level whose test name starts with ZONE_, at its
# starting view, in landscape and in portrait, side by side, one picture for the
# zone in docs/levels/ZONE.png. A developer tool for looking at levels before
# they ship; it needs ImageMagick's montage (apt-get install imagemagick) and a
# built game (./test.sh or ./run.sh).
# Usage: tools/contact-sheet.sh ZONE [BUILD_DIR]
#   ZONE: the start of the test names, such as Training or XTests_Primary.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
if [ $# -lt 1 ]; then
  sed -n '2,9p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'
  exit 2
fi
zone=$1
build=${2:-$root/build-test}
game="$build/app/vornex"
[ -x "$game" ] || { echo "contact-sheet: no game at $game (build first)" >&2; exit 1; }
command -v montage >/dev/null || { echo "contact-sheet: needs montage (apt-get install imagemagick)" >&2; exit 1; }

shopt -s nullglob
levels=("$root"/content/levels/"$zone"_*.json)
((${#levels[@]})) || { echo "contact-sheet: no level matches content/levels/${zone}_*.json" >&2; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# A fresh save, so the sheet never depends on (or touches) anyone's progress.
export VORNEX_CONTENT="$root/content" VORNEX_DATA_DIR="$tmp/data" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# The level is on screen and framed a few frames after its scene loads.
frames=20
pairs=()
for file in "${levels[@]}"; do
  name=$(basename "$file" .json)
  "$game" --headless --scene "$name" --frames $frames --seed 1 --window 960x540 \
    --screenshot "$tmp/$name-landscape.png" >/dev/null
  "$game" --headless --scene "$name" --frames $frames --seed 1 --window 960x540 --portrait \
    --screenshot "$tmp/$name-portrait.png" >/dev/null
  montage "$tmp/$name-landscape.png" "$tmp/$name-portrait.png" -geometry '480x480>+6+0' \
    -tile 2x1 -background '#15181c' "$tmp/$name.png"
  pairs+=("$tmp/$name.png")
done
# Any sans font the system has: ImageMagick's own default name may not resolve.
font=$(fc-match -f '%{file}' sans 2>/dev/null || true)
out="$root/docs/levels/$zone.png"
mkdir -p "$(dirname "$out")"
montage -label '%t' "${pairs[@]}" -tile 3x -geometry '+10+10' -pointsize 22 ${font:+-font "$font"} \
  -fill '#e8e8e8' -background '#15181c' -depth 8 "PNG8:$out"  # a palette keeps the sheet small
echo "contact-sheet: ${#levels[@]} levels of $zone in ${out#$root/}"
