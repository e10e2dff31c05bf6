#!/usr/bin/env bash
# The hint in the real game program, headless, with its own ad service: the hint button shows
# an ad and arms the hint, and the next word the player slides over is solved at once, with
# no keyboard, one point a cell. A second hint takes the next ready ad.
# Usage: game_hint.sh BUILD_DIR
set -uo pipefail
game="$1/zerunda"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A 3x3 grid round a clue cell:  ك ت ب / ل _ ح / م ط ر
data="$work/data"
mkdir -p "$data"
grid='{"HorizontalCareaux":3,"VerticalCareaux":3,"TypeCareaux":["","","","","QNA","","","",""],"CareauxToUse":["0 1 2","0 3 6","2 5 8","6 7 8"],"Questions":["يكتب الطالب الدرس","عكس سكت","ماء مالح واسع","ينزل من السماء"],"Answers":["كتب","كلم","بحر","مطر"]}'
printf '{"level":[%s]}' "$grid" >"$data/mirvelaDadasa.json"
printf '{"CharactersSaved":["0ت0000000"],"Points":[0]}' >"$data/DataSaveddd.json"

cat >"$work/play.zs" <<'SCRIPT'
until-clickable Persistent.Passe 20
click Persistent.Passe
until-scene Game 20
until-clickable Demarage.PlayAll 20
click Demarage.PlayAll
frames 2
until-clickable InstintiateCareaux.RequestAide 5
click InstintiateCareaux.RequestAide
frames 5
dump
swipe 1 0
dump
click InstintiateCareaux.RequestAide
frames 5
swipe 8 5
dump
SCRIPT
"$game" --headless --offline --seed 3 --data-dir "$data" --script "$work/play.zs" >"$work/out" 2>"$work/err" ||
  fail "the play stopped: $(grep -v 'ndex' "$work/err" | tail -5)"

mapfile -t dumps <"$work/out"
[[ ${#dumps[@]} == 3 ]] || fail "three dumps expected, got: ${dumps[*]}"
has() { grep -qF -- "$2" <<<"${dumps[$1]}" || fail "dump $1 lacks $2: ${dumps[$1]}"; }
lacks() { ! grep -qF -- "$2" <<<"${dumps[$1]}" || fail "dump $1 has $2: ${dumps[$1]}"; }

# The ad was shown and the hint is armed; nothing is solved yet.
has 0 '"hint":true'
has 0 '"score":0'
# The slide solved the whole word, the cell already shown included, without the keyboard.
has 1 '"hint":false'
has 1 '"fill":"كتب000000"'
has 1 '"score":3'
lacks 1 '"ClavierPanel"'
lacks 1 '"QuestionPanel"'
# The second hint, with the next ad, solves the next word.
has 2 '"fill":"كتب00ح00ر"'
has 2 '"score":6'
has 2 '"hint":false'
grep -qF '"CharactersSaved":["كتب00ح00ر"],"Points":[6]' "$data/DataSaveddd.json" ||
  fail "progress file: $(cat "$data/DataSaveddd.json")"
echo "e2e game_hint: ok"
