#!/usr/bin/env bash
# A whole grid played through the "Game" scene, headless: every answer typed, the success
# panel, the next grid; then the game is started again and finds the same grid, score and
# letters.
# Usage: game_whole_grid.sh BUILD_DIR
set -uo pipefail
source "$(dirname "$0")/game_common.bash"

grids_and_progress "{\"level\":[$ring,$ring]}" '{"CharactersSaved":["000000000","000000000"],"Points":[0,0]}'

# Letters already on the board keep their slots, so each word needs only its empty cells.
run first 5 "$enter
swipe 0 1
type كتب
swipe 3 0
type لم
swipe 2 5
type حر
swipe 6 7
type ط
frames 2
dump
until-clickable Demarage.NextLevel 5
click Demarage.NextLevel
frames 2
dump
swipe 2 1
type كتب
dump"
dumps first 3
has first 1 '"fill":"كتبل0حمطر"'
has first 1 '"solution":"كتبل0حمطر"'
has first 1 '"score":8'
has first 1 '"SuccesPanel"'
has first 2 '"index":1'
has first 2 '"MirvelaPanel"'
has first 3 '"fill":"كتب000000"'
has first 3 '"score":11'

run again 5 "$enter
dump"
has again 1 '"scene":"Game"'
has again 1 '"mode":"All"'
has again 1 '"index":1'
has again 1 '"score":11'
has again 1 '"fill":"كتب000000"'
echo "e2e game_whole_grid: ok"
