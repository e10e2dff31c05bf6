#!/usr/bin/env bash
# One game per data folder: a second one on the same folder says so and leaves without touching
# a file; the first clears what killed writers left behind when it starts.
# Usage: data_folder_lock.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/startup_common.bash"

dir="$work/data"
mkdir -p "$dir"
echo '{"CharactersSaved":["' >"$dir/.DataSaveddd.json.tmp-a1b2C3"
echo '{' >"$dir/.preferences.json.tmp-000xyz"
echo 'mine' >"$dir/notes.txt"

# The dump says the first game is on a grid and has written what it writes to get there.
printf '%s\n' 'until-clickable Persistent.Passe 10' 'click Persistent.Passe' 'until-scene Game 30' \
  'frames 2' 'dump' 'frames 100000000' >"$work/first.zs"
"$game" --headless --script "$work/first.zs" --data-dir "$dir" --offline >"$work/first.out" 2>"$work/first.err" &
first=$!
trap 'kill -9 $first 2>/dev/null || true; cleanup' EXIT
for _ in $(seq 300); do [[ -e $dir/DataSaveddd.json ]] && break; sleep 0.1; done
[[ -e $dir/DataSaveddd.json ]] || fail "the first game did not start: $(tail -3 "$work/first.err")"
[[ ! -e $dir/.DataSaveddd.json.tmp-a1b2C3 && ! -e $dir/.preferences.json.tmp-000xyz ]] ||
  fail "leftover temporary files were not removed: $(ls -a "$dir")"
[[ -e $dir/notes.txt ]] || fail "a file that is not a leftover was removed"
grep -q "removed 2 leftover temporary files" "$work/first.err" || fail "the cleanup was not logged"

for _ in $(seq 600); do [[ -s $work/first.out ]] && break; sleep 0.1; done
[[ -s $work/first.out ]] || fail "the first game did not reach the grid: $(tail -3 "$work/first.err")"
listing() { find "$dir" -mindepth 1 -printf '%P %s %T@\n' | sort; }
before=$(listing)
printf '%s\n' 'dump' >"$work/second.zs"
status=0
"$game" --headless --script "$work/second.zs" --data-dir "$dir" --offline >"$work/second.out" 2>"$work/second.err" ||
  status=$?
[[ $status == 1 ]] || fail "the second game exited with $status: $(cat "$work/second.err")"
grep -q "another zerunda is playing with the data folder" "$work/second.err" ||
  fail "the second game did not say why: $(cat "$work/second.err")"
[[ ! -s $work/second.out ]] || fail "the second game ran its script"
[[ $(listing) == "$before" ]] || fail "the second game changed the folder: $(diff <(echo "$before") <(listing))"

kill -s TERM "$first"
wait "$first" || true
# Free again once the first has gone.
"$game" --headless --script "$work/second.zs" --data-dir "$dir" --offline >"$work/third.out" 2>"$work/third.err" ||
  fail "the folder stayed locked: $(cat "$work/third.err")"
echo "e2e data_folder_lock: ok"
