#!/usr/bin/env bash
# The board zoomed and moved, then played and shared, headless, as a desktop player does it:
# Ctrl and the wheel zoom in up to the bound (Ctrl - and Ctrl = step it, Ctrl 0 resets it), a drag in move mode brings the board's corner
# into view (and no further), a slide of the mouse over the zoomed cells selects the word and
# the keys type it, and the share keeps the picture where the notice says.
# Usage: share_zoom_move.sh BUILD_DIR
set -uo pipefail
source "$(dirname "$0")/game_common.bash"
source "$(dirname "$0")/png_check.bash"

# 10 x 12 cells, too many to show whole when zoomed: clue cells but for one word of two
# letters in the upper-left corner (cells 0 and 1).
types='"",""'
for _ in $(seq 118); do types+=',"QNA"'; done
grid="{\"HorizontalCareaux\":10,\"VerticalCareaux\":12,\"TypeCareaux\":[$types],\"CareauxToUse\":[\"0 1\"],\"Questions\":[\"?\"],\"Answers\":[\"كت\"]}"
grids_and_progress "{\"level\":[$grid]}" "{\"CharactersSaved\":[\"$(printf '0%.0s' $(seq 120))\"],\"Points\":[0]}"
export HOME="$work/player" XDG_CONFIG_HOME="$work/player/.config"
mkdir -p "$HOME"

# The board's area starts at (8, 178) of the 720 x 1280 layout, drawn here at one pixel a unit;
# a zoomed cell is over 50 pixels wide, so (23, 193) lies in cell 0 once the corner is in view,
# and steps of 40 pixels to the right reach cell 1 next.
run play 1 "$enter
wheel 3 ctrl
dump
wheel 10 ctrl
dump
key ctrl+minus
dump
key ctrl+equals
click Demarage.Mouuve
pointer down 360 500
pointer move 500 650
pointer move 900 1000
pointer up 900 1000
click Demarage.Write
pointer down 23 193
pointer move 63 193
pointer move 103 193
pointer move 143 193
pointer move 183 193
pointer up 183 193
frames 30
dump
type كت
dump
click Share.ShareBtnPress
wait 2
dump
key ctrl+0
dump"
dumps play 7
has play 1 '"zoom":[1.3,1.3]'
has play 2 '"zoom":[1.5,1.5]'  # and no further
has play 3 '"zoom":[1.4,1.4]'
has play 4 '"selected":[0,1]'
has play 5 '"fill":"كت0'
has play 5 '"SuccesPanel"'
has play 6 '"sharing":false'
has play 7 '"zoom":[1,1]'
picture=$(sed -n 6p "$work/play" | sed 's/.*"share_notice":"\([^"]*\)".*/\1/')
[[ $picture == "$HOME/Pictures/Zerunda "*.png ]] || fail "the picture went to '$picture'"
[[ -f $picture && -f $data/screenshot.png ]] || fail "the notice names $picture; the files are not both there"
[[ $(png_size "$picture") == 1440x2560 ]] || fail "the picture is $(png_size "$picture"), not twice 720x1280"
echo "e2e share_zoom_move: ok"
