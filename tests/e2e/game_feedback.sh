#!/usr/bin/env bash
# How the real game program, headless, answers a player: a refused word stays on screen a
# moment and then goes, leaving the state as it was; the quit button asks first (a script
# answers with QuitConfirm.Stay or the exit button, Demarage.Quit); a store link set to none
# hides its menu button.
# Usage: game_feedback.sh BUILD_DIR
set -uo pipefail
source "$(dirname "$0")/game_common.bash"
source "$(dirname "$0")/png_check.bash"

grids_and_progress "{\"level\":[$ring]}" '{"CharactersSaved":["ك000000ط0"],"Points":[0]}'
# No ads: their loading would change the dump while the word is on screen.
game_options="--ads none" run refused 3 "$enter
swipe 0 1
type تم
dump
screenshot $work/refused.png
wait 1
dump
click Demarage.Homee
frames 2
click QuitConfirm.Ask
frames 1
dump
screenshot $work/quit.png
click QuitConfirm.Stay
frames 1
dump"
dumps refused 4
[[ $(sed -n 1p "$work/refused") == "$(sed -n 2p "$work/refused")" ]] ||
  fail "the refused word changed the state: $(sed -n 1,2p "$work/refused")"
has refused 1 '"fill":"ك000000ط0"'
has refused 3 '"QuitConfirmPanel"'
lacks refused 4 '"QuitConfirmPanel"'
for picture in refused quit; do
  [[ $(png_size "$work/$picture.png") == 720x1280 ]] || fail "$picture.png is not a 720x1280 PNG"
done

# Without a store link the rate button is not there to press; the more-games one is.
game_options="--store-link none" run links 3 "until-clickable Persistent.Passe 20
click Persistent.Passe
until-scene Game 20
until-clickable Demarage.More 20
click Demarage.More
dump"
has links 1 '"links":["https://play.google.com/store/apps/developer?id=Zerunda"]'
printf 'until-clickable Persistent.Passe 20\nclick Persistent.Passe\nuntil-scene Game 20\nframes 2\nclick Demarage.Rate\n' >"$work/rate.zs"
if "$game" --headless --offline --data-dir "$data" --store-link none --script "$work/rate.zs" >/dev/null 2>"$work/rate.err"; then
  fail "the rate button was pressed without a store link"
fi
grep -q 'no active, pressable button bound to Demarage.Rate' "$work/rate.err" ||
  fail "rate: $(tail -3 "$work/rate.err")"
echo "game_feedback: ok"
