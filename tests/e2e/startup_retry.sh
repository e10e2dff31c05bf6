#!/usr/bin/env bash
# The loader never stays on the loading screen for ever: offline while signed in, and a cloud
# without grids, both stop with the retry button, which starts the loader again.
# Usage: startup_retry.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/startup_common.bash"

# Signed in (the test build signs in as its test player), no progress file, no internet.
play offline 'until-clickable Persistent.Play 10
click Persistent.Play
until-clickable DataSaved_Loader.Retry 30
click DataSaved_Loader.Retry
frames 2
until-clickable DataSaved_Loader.Retry 30
dump' --data-dir "$work/offline" --test --offline
expect_value offline scene Persistent
# The second search logs the same line again, which the log folds into a repeat count.
grep -A1 '^\[info\] DataSaved Not Exist$' "$work/offline.err" | grep -q '^\[info\] (repeated 1 times)$' ||
  fail "the retry did not start the loader again: $(cat "$work/offline.err")"
[[ ! -e $work/offline/DataSaveddd.json ]] || fail "a progress file was written while stopped"

# A served cloud without grids: the first start cannot get any.
serve "$work/empty.json" ""
play empty 'until-clickable Persistent.Passe 10
click Persistent.Passe
until-clickable DataSaved_Loader.Retry 30
dump' --data-dir "$work/empty" --cloud "$base" --offline
expect_value empty scene Persistent
grep -q '^\[error\] Mirvela not loaded from the cloud: the node is empty$' "$work/empty.err" ||
  fail "the empty grids node was not reported: $(cat "$work/empty.err")"
[[ ! -e $work/empty/mirvelaDadasa.json ]] || fail "a grids file was written without grids"
echo "e2e startup_retry: ok"
