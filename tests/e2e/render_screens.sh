#!/usr/bin/env bash
# Screenshots through the real program, headless, with the window's renderer: each is a PNG
# of the requested size and shows a drawn screen (the start screen, the menu, a grid being
# played with its keyboard open), at the default size, at a small one and letterboxed in a
# landscape window. A screenshot that cannot be written fails its line.
# Usage: render_screens.sh BUILD_DIR
set -uo pipefail
game="$1/zerunda"
source "$(dirname "$0")/png_check.bash"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A 3x3 grid round a clue cell:  ك ت ب / ل _ ح / م ط ر
seed_data() {
  mkdir -p "$1"
  local grid='{"HorizontalCareaux":3,"VerticalCareaux":3,"TypeCareaux":["","","","","QNA","","","",""],"CareauxToUse":["0 1 2","0 3 6","2 5 8","6 7 8"],"Questions":["يكتب الطالب الدرس","عكس سكت","ماء مالح واسع","ينزل من السماء"],"Answers":["كتب","كلم","بحر","مطر"]}'
  printf '{"level":[%s]}' "$grid" >"$1/mirvelaDadasa.json"
  printf '{"CharactersSaved":["000000000"],"Points":[0]}' >"$1/DataSaveddd.json"
}

# shoot NAME SIZE: plays to a grid with a word selected, shooting each screen on the way.
shoot() {
  local name=$1 size=$2
  seed_data "$work/$name-data"
  cat >"$work/$name.zs" <<SCRIPT
until-clickable Persistent.Passe 20
screenshot $work/$name-start.png
click Persistent.Passe
until-scene Game 20
until-clickable Demarage.PlayAll 20
screenshot $work/$name-menu.png
click Demarage.PlayAll
frames 2
swipe 0 1
type ك
frames 10
screenshot $work/$name-grid.png
dump
SCRIPT
  "$game" --headless --offline --seed 3 --size "$size" --data-dir "$work/$name-data" \
    --script "$work/$name.zs" >"$work/$name.out" 2>"$work/$name.err" ||
    fail "$name: the play stopped: $(grep -v 'ndex' "$work/$name.err" | tail -5)"
  grep -qF '"selected":[0,1,2]' "$work/$name.out" || fail "$name: no selection: $(cat "$work/$name.out")"
  for screen in start menu grid; do
    local file="$work/$name-$screen.png" got variety
    [[ -s $file ]] || fail "$name: no $screen screenshot"
    got=$(png_size "$file") || fail "$name: $screen screenshot is no PNG"
    [[ $got == "$size" ]] || fail "$name: $screen screenshot is $got, wanted $size"
    variety=$(png_variety "$file")
    ((variety > 100)) || fail "$name: $screen screenshot looks blank ($variety byte values)"
  done
}

shoot phone 720x1280
shoot small 360x640
shoot landscape 800x600

# Different screens give different pictures.
cmp -s "$work/phone-menu.png" "$work/phone-grid.png" && fail "the menu and the grid look the same"

# A screenshot into a folder that does not exist fails its line, and says so.
printf 'frames 1\nscreenshot %s\n' "$work/missing/shot.png" >"$work/bad.zs"
"$game" --headless --offline --data-dir "$work/bad-data" --script "$work/bad.zs" >/dev/null 2>"$work/bad.err"
status=$?
((status == 1)) || fail "a failed screenshot exited $status, wanted 1"
grep -q "missing" "$work/bad.err" || fail "the failure does not name the file: $(cat "$work/bad.err")"
[[ -e $work/missing ]] && fail "a folder was made for the screenshot"
echo "render_screens: ok"
