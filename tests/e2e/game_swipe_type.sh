#!/usr/bin/env bash
# One answer through the "Game" scene, headless, as a player gives it: enter without signing
# in, open the All mode, slide over a word, read its slots, type it, and find it on the board,
# scored and saved. A wrong word and the delete key change nothing on the board.
# Usage: game_swipe_type.sh BUILD_DIR
set -uo pipefail
game="$1/zerunda"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A 3x3 grid round a clue cell:  ك ت ب / ل _ ح / م ط ر
data="$work/data"
mkdir -p "$data"
grid='{"HorizontalCareaux":3,"VerticalCareaux":3,"TypeCareaux":["","","","","QNA","","","",""],"CareauxToUse":["0 1 2","0 3 6","2 5 8","6 7 8"],"Questions":["يكتب الطالب الدرس","عكس سكت","ماء مالح واسع","ينزل من السماء"],"Answers":["كتب","كلم","بحر","مطر"]}'
printf '{"level":[%s,%s]}' "$grid" "$grid" >"$data/mirvelaDadasa.json"
printf '{"CharactersSaved":["000000000","000000000"],"Points":[0,0]}' >"$data/DataSaveddd.json"

cat >"$work/play.zs" <<'SCRIPT'
until-clickable Persistent.Passe 20
click Persistent.Passe
until-scene Game 20
until-clickable Demarage.PlayAll 20
click Demarage.PlayAll
frames 2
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
dump
SCRIPT
"$game" --headless --offline --seed 3 --data-dir "$data" --script "$work/play.zs" >"$work/out" 2>"$work/err" ||
  fail "the play stopped: $(grep -v 'ndex' "$work/err" | tail -5)"

mapfile -t dumps <"$work/out"
[[ ${#dumps[@]} == 4 ]] || fail "four dumps expected, got: ${dumps[*]}"
has() { grep -qF -- "$2" <<<"${dumps[$1]}" || fail "dump $1 lacks $2: ${dumps[$1]}"; }
lacks() { ! grep -qF -- "$2" <<<"${dumps[$1]}" || fail "dump $1 has $2: ${dumps[$1]}"; }

# The slide selected the whole entry and opened the keyboard with three empty slots.
has 0 '"selected":[0,1,2]'
has 0 '"slots":["_ ","_ ","_ "]'
has 0 '"ClavierPanel"'
# A wrong word is refused: nothing on the board, no score.
has 1 '"fill":"000000000"'
has 1 '"score":0'
lacks 1 '"ClavierPanel"'
# Two letters typed and deleted again leave the slots empty.
has 2 '"slots":["_ ","_ ","_ "]'
# The right word fills its cells, scores three letters and is saved.
has 3 '"fill":"كتب000000"'
has 3 '"score":3'
grep -qF '"CharactersSaved":["كتب000000","000000000"]' "$data/DataSaveddd.json" ||
  fail "progress file: $(cat "$data/DataSaveddd.json")"
echo "e2e game_swipe_type: ok"
