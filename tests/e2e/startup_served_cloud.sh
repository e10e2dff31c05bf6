#!/usr/bin/env bash
# Starts against zerunda-cloud serve on 127.0.0.1: the first start takes the grids from the
# server; after an author publishes one more grid the next start announces it (new_last is
# old_last + 1); with the server gone the game still opens, without the check.
# Usage: startup_served_cloud.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/startup_common.bash"

enter='until-clickable Persistent.Passe 10
click Persistent.Passe
until-scene Game 30
dump'
serve "$work/served.json" "$assets/grids/levels.json"
last=$((bundled_count - 1))
online=(--cloud "$base" --probe "$base/Message.json")

play first "$enter" --data-dir "$work/data" "${online[@]}"
expect_value first grids "$bundled_count"
expect_value first old_last "$last"
expect_value first new_last "$last"
expect_shown first Menu
grep -q '^\[info\] Mirvela Not Exist$' "$work/first.err" || fail "first start: the grids were not looked for"
[[ ! -e $work/data/cloud.json ]] || fail "first start: the embedded cloud was used instead of the server"
grep -q '^\[info\] No New mirvela to load$' "$work/first.err" || fail "first start: no check for a new grid"

ZERUNDA_CLOUD_TOKEN=$admin_token "$grids_tool" upload --cloud "$base" --key "$bundled_count" "$assets/grids/authoring/001.json" >/dev/null ||
  fail "publishing grid $bundled_count"
play second "$enter" --data-dir "$work/data" "${online[@]}"
expect_value second grids "$bundled_count"
expect_value second old_last "$last"
expect_value second new_last "$bundled_count"
grep -q '^\[info\] New mirvela to load$' "$work/second.err" || fail "second start: the new grid was not seen"

stop_server
play gone "$enter" --data-dir "$work/data" "${online[@]}"
expect_value gone scene Game
expect_value gone old_last 0
expect_value gone new_last 0
grep -q '^\[info\] Internet Not Exist$' "$work/gone.err" || fail "without the server the probe should fail"
echo "e2e startup_served_cloud: ok"
