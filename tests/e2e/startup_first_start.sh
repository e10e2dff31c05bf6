#!/usr/bin/env bash
# A first start on a fresh data folder with the default embedded cloud reaches the game with
# the bundled grids; the next start needs no cloud at all; a corrupt progress file is set
# aside and the game still starts.
# Usage: startup_first_start.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/startup_common.bash"

enter='until-clickable Persistent.Passe 10
click Persistent.Passe
until-scene Game 30
dump'

play first "$enter" --data-dir "$work/data" --offline
expect_value first scene Game
expect_value first grids "$bundled_count"
expect_shown first Menu
for file in DataSaveddd.json mirvelaDadasa.json cloud.json; do
  [[ -s $work/data/$file ]] || fail "first start: $file was not written"
done
grep -q '^\[info\] DataSaved Loaded from file$' "$work/first.err" || fail "first start: the built-in progress was not used"
grep -q '^\[info\] MirvelaData saved in game$' "$work/first.err" || fail "first start: the grids were not saved"
grep -q '^\[info\] cloud database seeded with the bundled grids: ' "$work/first.err" ||
  fail "first start: the embedded cloud was not seeded"
[[ $(grep -o '"HorizontalCareaux"' "$work/data/mirvelaDadasa.json" | wc -l) == "$bundled_count" ]] ||
  fail "first start: the grids file does not hold the bundled grids"

# Everything is local now: a cloud that refuses every connection is never needed.
play second "$enter" --data-dir "$work/data" --offline --cloud http://127.0.0.1:1
expect_value second grids "$bundled_count"
expect_shown second Menu
grep -q '^\[info\] DataSaved Loaded from app$' "$work/second.err" || fail "second start: the progress file was not read"
grep -q '^\[info\] Mirvela Exist$' "$work/second.err" || fail "second start: the grids file was not read"

printf '{"CharactersSaved":[' >"$work/data/DataSaveddd.json"
play corrupt "$enter" --data-dir "$work/data" --offline
expect_value corrupt scene Game
ls "$work/data" | grep -q '^DataSaveddd.json.corrupt-' || fail "the corrupt progress file was not set aside"
grep -q '^\[error\] ' "$work/corrupt.err" || fail "the corrupt progress file was not logged as an error"
echo "e2e startup_first_start: ok"
