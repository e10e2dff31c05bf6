#!/usr/bin/env bash
# The hint in the real game program, headless, with its own ad service: the hint button shows
# an ad and arms the hint, and the next word the player slides over is solved at once, with
# no keyboard, one point a cell. A second hint takes the next ready ad.
# Usage: game_hint.sh BUILD_DIR
set -uo pipefail
source "$(dirname "$0")/game_common.bash"

grids_and_progress "{\"level\":[$ring]}" '{"CharactersSaved":["0ت0000000"],"Points":[0]}'
run play 3 "$enter
until-clickable InstintiateCareaux.RequestAide 5
click InstintiateCareaux.RequestAide
frames 5
dump
swipe 1 0
dump
click InstintiateCareaux.RequestAide
frames 5
swipe 8 5
dump"
dumps play 3

# The ad was shown and the hint is armed; nothing is solved yet.
has play 1 '"hint":true'
has play 1 '"score":0'
# The slide solved the whole word, the cell already shown included, without the keyboard.
has play 2 '"hint":false'
has play 2 '"fill":"كتب000000"'
has play 2 '"score":3'
lacks play 2 '"ClavierPanel"'
lacks play 2 '"QuestionPanel"'
# The second hint, with the next ad, solves the next word.
has play 3 '"fill":"كتب00ح00ر"'
has play 3 '"score":6'
has play 3 '"hint":false'
saved '"CharactersSaved":["كتب00ح00ر"],"Points":[6]'
echo "e2e game_hint: ok"
