#!/usr/bin/env bash
# The gallery of stage 0, as a stage author makes it: every room, the clear ending's last
# frame and the panel it ends on, in three languages, one contact sheet, and a walkthrough
# that fails reported without costing the other pictures.
#   check-gallery.sh TRICKLET STAGE0_CLEAR_SCRIPT
set -euo pipefail
tricklet=$1
clear=$(realpath "$2")

work=$(mktemp -d /tmp/tricklet-gallery-XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "gallery test: $*" >&2
    exit 1
}
mkdir -p "$work/walkthroughs/stage0" "$work/walkthroughs/stage7"
cp "$clear" "$work/walkthroughs/stage0/clear.script"
echo "expect-active Panel/NoSuchObject" >"$work/walkthroughs/stage0/broken.script"
echo "wait 1" >"$work/walkthroughs/stage7/any.script"

out=$work/out
status=0
"$tricklet" --gallery "$out" --walkthroughs "$work/walkthroughs" --gallery-only stage0 \
    --jobs 4 --cache-dir "$work/cache" >"$work/stdout" 2>"$work/stderr" || status=$?
[[ $status == 1 ]] || { cat "$work/stdout" "$work/stderr"; fail "exit status $status, not 1"; }
grep -q "stage0-broken-ja failed" "$work/stderr" || fail "the failing walkthrough was not named"
[[ -s "$out/logs/stage0-broken-en.log" ]] || fail "the failing run left no log"

size() {
    od -An -tu1 -j16 -N8 "$1" |
        awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }'
}
for lang in ja en zh-Hans; do
    for picture in room0 room1 clear clear-panel; do
        png=$out/stage0/$lang/$picture.png
        [[ -s "$png" ]] || fail "no $lang picture of $picture"
        [[ "$(size "$png")" == "540 960" ]] || fail "$png is $(size "$png"), not 540x960"
    done
    [[ -s "$out/stage0/$lang/broken-FAILED.png" && ! -e "$out/stage0/$lang/broken-panel.png" ]] ||
        fail "the failed walkthrough's picture is not marked as failed"
    cmp -s "$out/stage0/$lang/clear.png" "$out/stage0/$lang/clear-panel.png" &&
        fail "the clear ending's last frame shows its panel in $lang"
    cmp -s "$out/stage0/$lang/room0.png" "$out/stage0/$lang/room1.png" &&
        fail "the two rooms of stage 0 look the same in $lang: the view did not move"
done
cmp -s "$out/stage0/ja/clear-panel.png" "$out/stage0/en/clear-panel.png" &&
    fail "the Japanese and English clear panels are the same picture"
groups=$(cd "$out" && ls -d */ | tr -d / | tr '\n' ' ')
[[ "$groups" == "logs stage0 " ]] || fail "asked for stage 0 only, drew: $groups"

read -r w h < <(size "$out/stage0/sheet.png")
# Five columns (two rooms, the ending and its panel, the failure), three rows.
((w >= 5 * 270 && h >= 3 * 480)) || fail "the contact sheet is ${w}x${h}"
grep -q "stage0: 15 pictures" "$work/stdout" || { cat "$work/stdout"; fail "the summary is wrong"; }
