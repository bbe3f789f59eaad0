#!/usr/bin/env bash
# The installed game, as a package lays it out: installs the build into a staging folder
# (DESTDIR, prefix /usr), checks that the desktop finds a menu entry, an icon in every size
# and the metainfo, and that the staged program plays with no --content from a folder far
# from the source tree, reading the staged content, icons and the system's fonts.
#   check-install.sh BUILD_DIR STAGE0_SCRIPT BINDIR   (BINDIR below the prefix: games)
set -euo pipefail
build=$1
script=$(realpath "$2")
bindir=$3
id=com.tricklet.game

stage=$(mktemp -d /tmp/tricklet-install-XXXXXX)
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" cmake --install "$build" --prefix /usr >"$stage/install.log"
root=$stage/usr
fail() {
    echo "install test: $*" >&2
    exit 1
}

expected=("$bindir/tricklet" "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml"
          "share/icons/hicolor/scalable/apps/$id.svg" share/man/man6/tricklet.6.gz
          share/doc/tricklet/CREDITS share/tricklet/content/scenes/Main.json)
for file in "${expected[@]}"; do
    [[ -s "$root/$file" ]] || fail "$file was not installed"
done
ls "$root"/share/tricklet/icons/*.svg >/dev/null 2>&1 || fail "no extracted icons were installed"
[[ ! -e "$root/share/tricklet/content/art/icons.txt" ]] || fail "the build's icon list was installed"
notes=$(find "$root/share/tricklet/content" -name README.md)
[[ -z "$notes" ]] || fail "the content makers' notes were installed: $notes"
# Each PNG is as large as the folder it lies in says (the width and height of its header).
for size in 16 24 32 48 64 128 256 512; do
    png=$root/share/icons/hicolor/${size}x${size}/apps/$id.png
    [[ -s "$png" ]] || fail "the ${size}x${size} icon was not installed"
    read -r w h < <(od -An -tu1 -j16 -N8 "$png" |
        awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }')
    [[ "$w $h" == "$size $size" ]] || fail "the ${size}x${size} icon is ${w}x${h}"
done

desktop-file-validate "$root/share/applications/$id.desktop" || fail "the menu entry is invalid"
appstreamcli validate --no-net --pedantic "$root/share/metainfo/$id.metainfo.xml" >"$stage/as.log" ||
    { cat "$stage/as.log"; fail "the metainfo is invalid"; }
grep -q "^Icon=$id$" "$root/share/applications/$id.desktop" || fail "the menu entry names another icon"
# What the menu and the software centre show exists in each of the game's languages.
for key in Name Comment GenericName; do
    for lang in ja zh_CN; do
        grep -q "^$key\[$lang\]=." "$root/share/applications/$id.desktop" ||
            fail "the menu entry has no $key[$lang]"
    done
done
for tag in name summary; do
    for lang in ja zh_CN; do
        grep -q "<$tag xml:lang=\"$lang\">" "$root/share/metainfo/$id.metainfo.xml" ||
            fail "the metainfo has no $tag in $lang"
    done
done

# From the root folder, with nothing pointing at the content: the program must find it
# beside itself. A scene only the staged copy has proves it is the staged copy it reads.
cp "$root/share/tricklet/content/scenes/Demo.json" "$root/share/tricklet/content/scenes/InstalledOnly.json"
cd /
unset TRICKLET_CONTENT
"$root/$bindir/tricklet" --version | grep -q '^tricklet ' || fail "--version printed no version"
"$root/$bindir/tricklet" --headless --scene InstalledOnly --frames 2 --data-dir "$stage/data" \
    >"$stage/probe.log" 2>&1 || { cat "$stage/probe.log"; fail "the staged content was not read"; }
"$root/$bindir/tricklet" --headless --stage 0 --lang en --data-dir "$stage/data" --script "$script" \
    >"$stage/play.log" 2>&1 || { cat "$stage/play.log"; fail "stage 0 did not play to its clear"; }
# A drawn frame reads the staged icons and opens the fonts; a picture or font it cannot
# find is an error line in its log.
"$root/$bindir/tricklet" --stage 0 --lang ja --data-dir "$stage/data2" --cache-dir "$stage/cache" \
    --frames 10 --window-size 270x480 --screenshot "$stage/shot.png" >"$stage/shot.log" 2>&1 ||
    { cat "$stage/shot.log"; fail "the staged game could not draw"; }
[[ -s "$stage/shot.png" ]] || fail "no screenshot was written"
if grep '^error: ' "$stage/shot.log"; then fail "the staged game drew with errors"; fi
echo "install test: staged below $stage/usr, played stage 0 to its clear, entry and metainfo valid"
