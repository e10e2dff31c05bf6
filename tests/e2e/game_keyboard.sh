#!/usr/bin/env bash
# A physical keyboard through the real window code, headless: an Arabic layout's text input
# (its shifted letters too: أ is Shift+H there), and a Latin layout's keys by their place on
# the Arabic keyboard, Shift included.
# Usage: game_keyboard.sh BUILD_DIR
set -uo pipefail
source "$(dirname "$0")/game_common.bash"

# ر أ ي / ك _ م / ب د أ
hamza='{"HorizontalCareaux":3,"VerticalCareaux":3,"TypeCareaux":["","","","","QNA","","","",""],"CareauxToUse":["0 1 2","0 3 6","6 7 8","2 5 8"],"Questions":["وجهة نظر","ركب الفرس","شرع في الأمر","يمأ"],"Answers":["رأي","ركب","بدأ","يمأ"]}'
grids_and_progress "{\"level\":[$hamza]}" '{"CharactersSaved":["000000000"],"Points":[0]}'
run keys 1 "$enter
swipe 0 1
text ر
text أ
text ي
wait 1
dump
swipe 6 7
key f
wait 0.5
key BackSpace
wait 0.5
dump
key f
key bracketright
key shift+h
wait 1
dump
swipe 0 3
key semicolon
wait 1
dump"
dumps keys 4
has keys 1 '"fill":"رأي000000"'
has keys 2 '"slots":["_ ","_ ","_ "]'
has keys 3 '"fill":"رأي000بدأ"'
has keys 4 '"fill":"رأيك00بدأ"'
has keys 4 '"score":7'
echo "e2e game_keyboard: ok"
