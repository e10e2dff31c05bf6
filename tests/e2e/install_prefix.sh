#!/usr/bin/env bash
# The installed game: `cmake --install` into an empty prefix, then the installed zerunda plays
# a word headless from there, its assets found in PREFIX/share/zerunda. A copy of the program
# with no assets beside it says so and exits, instead of reading the checkout.
# Usage: install_prefix.sh BUILD_DIR
set -uo pipefail
source "$(dirname "$0")/game_common.bash"
prefix="$work/prefix"

cmake --install "$1" --prefix "$prefix" >"$work/install.log" 2>&1 || fail "install: $(tail -5 "$work/install.log")"
for file in bin/zerunda bin/zerunda-grids bin/zerunda-cloud share/zerunda/grids/levels.json \
  share/zerunda/progress.json share/applications/zerunda.desktop share/icons/hicolor/scalable/apps/zerunda.svg; do
  [[ -e $prefix/$file ]] || fail "not installed: $file"
done

game="$prefix/bin/zerunda"
grids_and_progress "{\"level\":[$ring]}" '{"CharactersSaved":["000000000"],"Points":[0]}'
(cd "$work" && run play 3 "$enter
swipe 0 1
type كتب
dump")
has play 1 '"fill":"كتب000000"'
has play 1 '"score":3'

mkdir -p "$work/lonely/bin"
cp "$prefix/bin/zerunda" "$work/lonely/bin/"
status=0
"$work/lonely/bin/zerunda" --headless --offline --data-dir "$data" --script - </dev/null >/dev/null 2>"$work/lonely.err" || status=$?
[[ $status == 2 ]] || fail "a program without assets exited $status: $(cat "$work/lonely.err")"
grep -q 'cannot find the game assets' "$work/lonely.err" || fail "no clear error: $(cat "$work/lonely.err")"
"$work/lonely/bin/zerunda" --assets "$prefix/share/zerunda" --headless --offline --data-dir "$data" --script - </dev/null 2>"$work/told.err" ||
  fail "--assets not taken: $(cat "$work/told.err")"
echo "e2e install_prefix: ok"
