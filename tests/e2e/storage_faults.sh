#!/usr/bin/env bash
# The game plays on when its files fail it, and says so on screen: an embedded cloud whose file
# cannot be written lives in memory for the run; a file that cannot be read is moved aside.
# Usage: storage_faults.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/startup_common.bash"

to_game='until-clickable Persistent.Passe 10
click Persistent.Passe
until-scene Game 30
dump'

# A directory where cloud.json should be: nothing can be written there. The cloud finds out on
# its worker while the game starts; the first warning (the seed not saved) follows.
not_saved='"ﺯﺎﻬﺠﻟﺍ ﺍﺬﻫ ﻰﻠﻋ ﻆﻔﺤﻟﺍ ﺭﺬﻌﺗ"'
mkdir -p "$work/nocloud/cloud.json"
play nocloud "until warning $not_saved 10
dump
$to_game" --data-dir "$work/nocloud"
expect_value nocloud scene Game
expect_value nocloud grids "$bundled_count"
[[ $(grep -c '^\[error\].*cloud' "$work/nocloud.err") == 1 ]] ||
  fail "wanted one error line about the cloud: $(cat "$work/nocloud.err")"
grep -q '^\[error\].*this run keeps the cloud database in memory' "$work/nocloud.err" ||
  fail "the in-memory cloud was not reported: $(cat "$work/nocloud.err")"
head -1 "$work/nocloud.out" | grep -q '"warning":"[^"]' || fail "no warning on screen: $(head -1 "$work/nocloud.out")"
[[ -d $work/nocloud/cloud.json ]] || fail "the directory was replaced"
grep -q '"CharactersSaved"' "$work/nocloud/DataSaveddd.json" || fail "the progress was not saved"

# A progress file that is not JSON is moved aside, and the player is told.
mkdir -p "$work/corrupt"
echo '{"CharactersSaved":[' >"$work/corrupt/DataSaveddd.json"
play corrupt 'until-clickable Persistent.Passe 10
click Persistent.Passe
frames 2
dump
until-scene Game 30
dump' --data-dir "$work/corrupt" --offline
expect_value corrupt scene Game
ls "$work/corrupt" | grep -q '^DataSaveddd.json.corrupt-' || fail "the unreadable progress was not moved aside"
head -1 "$work/corrupt.out" | grep -q '"warning":"[^"]' || fail "no warning on screen: $(head -1 "$work/corrupt.out")"
echo "e2e storage_faults: ok"
