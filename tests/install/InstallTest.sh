#!/usr/bin/env bash
# Installs a finished build into a throw-away prefix, moves the prefix elsewhere,
# and checks what a desktop and a player get: the desktop entry, the AppStream
# file and the icons are valid and agree, the game started from another folder
# finds its content in the prefix (and --content and $VORNEX_CONTENT still win),
# and every man page lists exactly the options of its program's --help.
#
#   InstallTest.sh BUILD_DIR VERSION GAME_DIR   (the executables' folder below the prefix)
#
# It builds nothing; it only copies the build's files.
set -euo pipefail
build=$1 version=$2 gamedir=$3

fail() { echo "FAIL: $*" >&2; exit 1; }
need() { command -v "$1" >/dev/null || fail "$1 is missing (tools/packages-test.txt lists its package)"; }
need desktop-file-validate
need appstreamcli
need groff

# Outside the source tree, so that no "content" folder above it can stand in for the installed one.
work=$(mktemp -d "${TMPDIR:-/tmp}/vornex-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/first" >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install"; }
mv "$work/first" "$work/moved" # a relocated install must work as well
prefix=$work/moved
share=$prefix/share

# --- files where the desktop looks for them -----------------------------------------
desktop=$(ls "$share"/applications/*.desktop)
[ "$(echo "$desktop" | wc -l)" = 1 ] || fail "expected one desktop entry, found: $desktop"
id=$(basename "$desktop" .desktop)
metainfo=$share/metainfo/$id.metainfo.xml
game=$prefix/$gamedir/vornex sim=$prefix/$gamedir/vornex-sim
for f in "$game" "$sim" "$prefix/$gamedir/vornex-save" "$metainfo" \
         "$share"/vornex/content/scenes/Boot.json "$share/icons/hicolor/scalable/apps/$id.svg"; do
  [ -e "$f" ] || fail "not installed: ${f#"$prefix"/}"
done
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry's icon is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the AppStream file does not launch $id.desktop"

# Each PNG icon is as large as the folder it is in says.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }'; }
for size in 16 22 24 32 48 64 128 256 512; do
  icon=$share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $(png_size "$icon")"
done

# --- validators ------------------------------------------------------------------------
out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate: $out"
appstreamcli validate --no-net --pedantic "$metainfo" >"$work/as.log" 2>&1 || { cat "$work/as.log"; fail "appstreamcli validate"; }
appstreamcli validate-tree --no-net "$prefix" >"$work/tree.log" 2>&1 || { cat "$work/tree.log"; fail "appstreamcli validate-tree"; }
grep -q "<release version=\"$version\"" "$metainfo" || fail "the AppStream release is not $version"
grep -c "<screenshot" "$metainfo" | grep -qv '^0$' || fail "the AppStream file shows no screenshot"

# --- the installed game, started from another folder ----------------------------------
mkdir "$work/elsewhere" "$work/data"
cd "$work/elsewhere"
run() { env -u VORNEX_CONTENT SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy VORNEX_DATA_DIR="$work/data" "$@"; }
[ "$(run "$game" --version)" = "vornex $version" ] || fail "vornex --version: $(run "$game" --version)"
run "$game" --headless --frames 30 --seed 1 --screenshot shot.png >"$work/game.log" 2>&1 ||
  { cat "$work/game.log"; fail "the installed game did not run from $work/elsewhere"; }
[ "$(png_size shot.png)" = "1280x720" ] || fail "the screenshot is $(png_size shot.png), not 1280x720"
[ "$(stat -c %s shot.png)" -gt 20000 ] || fail "the screenshot is too small to show a level"
run "$sim" Training__Basic_1 --max-seconds 2 >"$work/sim.log" 2>&1 ||
  { cat "$work/sim.log"; fail "the installed vornex-sim did not find its level"; }
# What is asked for beats the install: $VORNEX_CONTENT beats the prefix, --content beats both.
if run env VORNEX_CONTENT="$work/none" "$game" --headless --frames 1 >/dev/null 2>&1; then
  fail "\$VORNEX_CONTENT naming no content folder was ignored"
fi
run env VORNEX_CONTENT="$work/none" "$game" --content "$share/vornex/content" --headless --frames 1 \
  >"$work/game.log" 2>&1 || { cat "$work/game.log"; fail "--content did not beat \$VORNEX_CONTENT"; }
# Without its content the game must not find another one, so the run above used the prefix.
mv "$share/vornex/content" "$work/content-away"
if run "$game" --headless --frames 1 >/dev/null 2>&1; then
  fail "the game ran without its installed content: it found content somewhere else"
fi
mv "$work/content-away" "$share/vornex/content"

# --- man pages against --help ---------------------------------------------------------
# The names in the given sections of a --help text ("Options|Positionals"), one a line, sorted.
help_names() {
  awk -v sections="^($1):$" '/^[A-Za-z]+:$/ { on = ($1 ~ sections); next }
       on && /^  [^ ]/ { n = split($1, names, ","); for (i = 1; i <= n; ++i) print names[i] }' | sort
}
# The same from a man page's section: the first word of each name in each .TP term.
man_names() {
  awk -v section="$1" '/^\.SH / { on = ($2 == section); next } on && previous == ".TP" { print } { previous = $0 }' |
    sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' -e 's/, /\n/g' | awk '{ print $1 }' | sort
}
same_names() { # EXE HELP_SECTIONS PAGE MAN_SECTION
  diff <(echo "$help" | help_names "$2") <(gzip -dc "$3" | man_names "$4") >"$work/diff" ||
    { cat "$work/diff"; fail "the $4 of the man page of $1 differ from its --help (< --help, > man page)"; }
}
for page in "$share"/man/man6/vornex.6.gz "$share"/man/man6/vornex-sim.6.gz "$share"/man/man6/vornex-save.6.gz; do
  [ -f "$page" ] || fail "no man page ${page#"$prefix"/}"
  exe=$(basename "$page" | sed 's/\.[0-9]\.gz$//')
  help=$(run "$prefix/$gamedir/$exe" --help)
  same_names "$exe" "Options|Positionals" "$page" OPTIONS
  same_names "$exe" "Subcommands" "$page" COMMANDS
  # Every description of --help is in the page, word for word.
  text=$(gzip -dc "$page" | sed -e 's/\\-/-/g' -e 's/\\e/\\/g' | tr '\n' ' ')
  while IFS= read -r line; do
    case "$text" in *"$line"*) ;; *) fail "the man page of $exe lacks \"$line\"" ;; esac
  done < <(echo "$help" | awk '/^[A-Za-z]+:$/ { on = 1; next } on && /^  [^ ].*  +[^ ]/ { sub(/^  [^ ].*[^ ]  +/, ""); print }
                                                                    on && /^      +[^ ]/ { sub(/^ +/, ""); print }')
  gzip -dc "$page" | grep -q "^\.TH .*\"Vornex $version\"" || fail "the man page of $exe is not for version $version"
  warnings=$(gzip -dc "$page" | groff -man -ww -z 2>&1) || fail "groff cannot read the man page of $exe"
  [ -z "$warnings" ] || fail "groff warns about the man page of $exe: $warnings"
done
echo "install ok: $id in a relocated prefix"
