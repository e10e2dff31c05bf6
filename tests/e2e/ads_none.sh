#!/usr/bin/env bash
# A run without ads (--ads none), headless: every load fails, nothing is ever shown, no
# banner, no announcement, the hint button does nothing without the test switch, and a whole
# grid still plays to its end and on to the next.
# Usage: ads_none.sh BUILD_DIR
set -uo pipefail
source "$(dirname "$0")/game_common.bash"

grids_and_progress "{\"level\":[$ring,$ring]}" '{"CharactersSaved":["000000000","000000000"],"Points":[0,0]}'
game_options="--ads none"

run none 5 "$enter
wait 3
click InstintiateCareaux.RequestAide
frames 2
dump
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
dump"
dumps none 3

has none 1 '"ads":{"slots":[6,6,6],"interstitial":false,"banner":false,"showing":null}'
has none 1 '"hint":false'
lacks none 1 '"HouseAdCard"'
has none 2 '"fill":"كتبل0حمطر"'
has none 2 '"SuccesPanel"'
has none 2 '"showing":null'
has none 3 '"index":1'
has none 3 '"MirvelaPanel"'
has none 3 '"showing":null'
# Failed loads are retried with a growing delay, not in a tight loop.
failures=$(grep -c "Inter Failed" "$work/none.err")
(( failures >= 2 && failures < 20 )) || fail "$failures interstitial failures logged"
echo "e2e ads_none: ok"
