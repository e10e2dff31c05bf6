#!/usr/bin/env bash
# Sharing on the desktop, headless: the share button takes a picture at twice the window's
# size into the data folder, keeps a dated copy in the pictures folder (the desktop's
# user-dirs setting, else ~/Pictures) and the notice says where. A build for another store
# has no share button.
# Usage: share_screenshot.sh BUILD_DIR
set -uo pipefail
source "$(dirname "$0")/game_common.bash"
source "$(dirname "$0")/png_check.bash"

grids_and_progress "{\"level\":[$ring]}" '{"CharactersSaved":["000000000"],"Points":[0]}'
export HOME="$work/player" XDG_CONFIG_HOME="$work/player/.config"
mkdir -p "$HOME"

# share NAME [OPTION...]: enters the game, shares from the top bar, dumps once it is over.
share() {
  local name=$1
  shift
  printf '%s\n' "$enter" 'click Share.ShareBtnPress' 'frames 2' 'dump' 'wait 2' 'dump' >"$work/$name.zs"
  "$game" --headless --offline --seed 1 --size 360x640 --data-dir "$data" "$@" \
    --script "$work/$name.zs" >"$work/$name" 2>"$work/$name.err"
}

# No pictures folder set: ~/Pictures, made for the occasion.
share home || fail "share stopped: $(tail -5 "$work/home.err")"
dumps home 2
has home 1 '"sharing":true'
has home 2 '"sharing":false'
has home 2 '"ShareNotice"'
picture=$(sed -n 2p "$work/home" | sed 's/.*"share_notice":"\([^"]*\)".*/\1/')
[[ $picture == "$HOME/Pictures/Zerunda "*.png ]] || fail "the picture went to '$picture'"
[[ -f $picture ]] || fail "the notice names $picture, which is not there"
[[ $(png_size "$data/screenshot.png") == 720x1280 ]] || fail "capture is $(png_size "$data/screenshot.png"), not twice 360x640"
cmp -s "$picture" "$data/screenshot.png" || fail "the kept picture differs from the capture"
(($(png_variety "$picture") > 100)) || fail "the picture is blank"

# The desktop's own pictures folder.
mkdir -p "$XDG_CONFIG_HOME"
printf 'XDG_PICTURES_DIR="$HOME/Bilder"\n' >"$XDG_CONFIG_HOME/user-dirs.dirs"
share xdg || fail "share stopped: $(tail -5 "$work/xdg.err")"
has xdg 2 "\"share_notice\":\"$HOME/Bilder/Zerunda "
[[ $(ls "$HOME/Bilder" | wc -l) == 1 ]] || fail "Bilder holds $(ls "$HOME/Bilder")"

# Another store: no share button at all.
if share ios --store Ios; then fail "a share button in the Ios build"; fi
grep -q 'no active, pressable button bound to Share.ShareBtnPress' "$work/ios.err" ||
  fail "ios: $(tail -3 "$work/ios.err")"
echo "e2e share_screenshot: ok"
