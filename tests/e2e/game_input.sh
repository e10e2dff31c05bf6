#!/usr/bin/env bash
# Input that must never lose a letter, through the real window code, headless: a quick flick
# over a word in one mouse move selects it; letters typed while the word is being presented
# (the keyboard not open yet) fill its slots once they open.
# Usage: game_input.sh BUILD_DIR
set -uo pipefail
source "$(dirname "$0")/game_common.bash"

grids_and_progress "{\"level\":[$ring]}" '{"CharactersSaved":["000000000"],"Points":[0]}'
run where 1 "$enter
dump"
# The centre of cell N, in window pixels, from the dump's cell rectangles.
centre() {
  grep -o '"cells":\[\[[-0-9,]*\]\(,\[[-0-9,]*\]\)*\]' "$work/where" | grep -o '\[[-0-9]*,[-0-9]*,[-0-9]*,[-0-9]*\]' |
    sed -n "$(($1 + 1))p" | tr -d '[]' | awk -F, '{ printf "%d %d", $1 + $3 / 2, $2 + $4 / 2 }'
}
[[ -n $(centre 2) ]] || fail "no cell rectangles in the dump: $(cat "$work/where")"

# From cell 0 to cell 2 in one move: cell 1 is crossed on the way.
run flick 1 "$enter
pointer down $(centre 0)
pointer move $(centre 2)
pointer up $(centre 2)
wait 1.5
dump
press 6
drag 7
release
text م
text ط
text ر
wait 2
dump"
dumps flick 2
has flick 1 '"selected":[0,1,2]'
has flick 1 '"slots":["_ ","_ ","_ "]'
has flick 2 '"fill":"000000مطر"'
has flick 2 '"grid_label":"1"'
echo "e2e game_input: ok"
