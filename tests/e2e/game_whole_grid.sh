#!/usr/bin/env bash
# A whole grid played through the "Game" scene, headless: every answer typed, the success
# panel, the next grid; then the game is started again and finds the same grid, score and
# letters.
# Usage: game_whole_grid.sh BUILD_DIR
set -uo pipefail
game="$1/zerunda"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Two 3x3 grids round a clue cell:  ك ت ب / ل _ ح / م ط ر
data="$work/data"
mkdir -p "$data"
grid='{"HorizontalCareaux":3,"VerticalCareaux":3,"TypeCareaux":["","","","","QNA","","","",""],"CareauxToUse":["0 1 2","0 3 6","2 5 8","6 7 8"],"Questions":["يكتب الطالب الدرس","عكس سكت","ماء مالح واسع","ينزل من السماء"],"Answers":["كتب","كلم","بحر","مطر"]}'
printf '{"level":[%s,%s]}' "$grid" "$grid" >"$data/mirvelaDadasa.json"
printf '{"CharactersSaved":["000000000","000000000"],"Points":[0,0]}' >"$data/DataSaveddd.json"

enter='until-clickable Persistent.Passe 20
click Persistent.Passe
until-scene Game 20
until-clickable Demarage.PlayAll 20
click Demarage.PlayAll
frames 2'

run() {  # run NAME SCRIPT: plays the script, keeps its dumps in $work/NAME
  printf '%s\n' "$2" >"$work/$1.zs"
  "$game" --headless --offline --seed 5 --data-dir "$data" --script "$work/$1.zs" >"$work/$1" 2>"$work/$1.err" ||
    fail "$1 stopped: $(grep -v 'ndex' "$work/$1.err" | tail -5)"
}
has() {  # has NAME LINE TEXT
  local line
  line=$(sed -n "$2p" "$work/$1")
  grep -qF -- "$3" <<<"$line" || fail "$1 dump $2 lacks $3: $line"
}

# Letters already on the board keep their slots, so each word needs only its empty cells.
run first "$enter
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
has first 1 '"fill":"كتبل0حمطر"'
has first 1 '"solution":"كتبل0حمطر"'
has first 1 '"score":8'
has first 1 '"SuccesPanel"'
has first 2 '"index":1'
has first 2 '"MirvelaPanel"'
has first 3 '"fill":"كتب000000"'
has first 3 '"score":11'

run again "$enter
dump"
has again 1 '"scene":"Game"'
has again 1 '"mode":"All"'
has again 1 '"index":1'
has again 1 '"score":11'
has again 1 '"fill":"كتب000000"'
echo "e2e game_whole_grid: ok"
