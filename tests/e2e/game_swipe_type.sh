#!/usr/bin/env bash
# One answer through the "Game" scene, headless, as a player gives it: enter without signing
# in, open the All mode, slide over a word, read its slots, type it, and find it on the board,
# scored and saved. A wrong word and the delete key change nothing on the board.
# Usage: game_swipe_type.sh BUILD_DIR
set -uo pipefail
source "$(dirname "$0")/game_common.bash"

grids_and_progress "{\"level\":[$ring,$ring]}" '{"CharactersSaved":["000000000","000000000"],"Points":[0,0]}'
run play 3 "$enter
swipe 0 1
dump
type كبت
dump
swipe 0 1
type كت
delete
delete
dump
type كتب
dump"
dumps play 4

# The slide selected the whole entry and opened the keyboard with three empty slots.
has play 1 '"selected":[0,1,2]'
has play 1 '"slots":["_ ","_ ","_ "]'
has play 1 '"ClavierPanel"'
# A wrong word is refused: nothing on the board, no score.
has play 2 '"fill":"000000000"'
has play 2 '"score":0'
lacks play 2 '"ClavierPanel"'
# Two letters typed and deleted again leave the slots empty.
has play 3 '"slots":["_ ","_ ","_ "]'
# The right word fills its cells, scores three letters and is saved.
has play 4 '"fill":"كتب000000"'
has play 4 '"score":3'
saved '"CharactersSaved":["كتب000000","000000000"]'
echo "e2e game_swipe_type: ok"
