#!/usr/bin/env bash
# The hint in the real game program, headless, paid by a house rewarded ad: the hint button
# arms the hint and puts the ad's card on screen with its 5 s countdown; when the countdown
# has run out the card closes, the help panel shows for 2 s, and the next word the player
# slides over is solved at once, with no keyboard, one point a cell. A second hint takes the
# next ready ad.
# Usage: game_hint.sh BUILD_DIR
set -uo pipefail
source "$(dirname "$0")/game_common.bash"

grids_and_progress "{\"level\":[$ring]}" '{"CharactersSaved":["0ت0000000"],"Points":[0]}'
run play 3 "$enter
until-shown AdsButton 10
click InstintiateCareaux.RequestAide
frames 5
dump
wait 2
dump
wait 1
dump
wait 1
dump
wait 1.1
dump
wait 2
dump
swipe 1 0
dump
until-shown AdsButton 10
click InstintiateCareaux.RequestAide
wait 5.2
swipe 8 5
dump"
dumps play 8

# The ad is on screen, its countdown running, and the hint is armed; nothing is solved yet.
has play 1 '"hint":true'
has play 1 '"score":0'
has play 1 '"showing":"rewarded3"'
has play 1 '"HouseAdCard"'
has play 1 '"house_ad":{"countdown":5,"closable":true}'
has play 2 '"countdown":3'
has play 3 '"countdown":2'
has play 4 '"countdown":1'
lacks play 4 '"AideOuPanel"'
# Watched to the end: the card is gone, the help panel shows, for 2 s.
has play 5 '"showing":null'
has play 5 '"house_ad":null'
has play 5 '"AideOuPanel"'
lacks play 6 '"AideOuPanel"'
# The slide solved the whole word, the cell already shown included, without the keyboard.
has play 7 '"hint":false'
has play 7 '"fill":"كتب000000"'
has play 7 '"score":3'
lacks play 7 '"ClavierPanel"'
lacks play 7 '"QuestionPanel"'
# The second hint, with the next ad, solves the next word.
has play 8 '"fill":"كتب00ح00ر"'
has play 8 '"score":6'
has play 8 '"hint":false'
saved '"CharactersSaved":["كتب00ح00ر"],"Points":[6]'
echo "e2e game_hint: ok"
