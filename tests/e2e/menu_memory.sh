#!/usr/bin/env bash
# An hour of menu frames (the controller logs four lines each frame) keeps the game's peak
# memory within 2 MB of what it was after the first minute: the log folds the repeats into
# one block and a count instead of holding them.
# Usage: menu_memory.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/startup_common.bash"

# Each dump is followed by a second of real time in which the peak is read from /proc.
printf '%s\n' 'until-clickable Persistent.Passe 10' 'click Persistent.Passe' 'until-scene Game 30' \
  'frames 3600' 'dump' 'sleep 1' 'frames 212400' 'dump' 'sleep 1' >"$work/menu.zs"
# AddressSanitizer holds freed blocks back (up to 256 MB) to catch their later use; they would
# count as the game's own peak here.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=0"
"$game" --headless --script "$work/menu.zs" --data-dir "$work/data" --offline >"$work/menu.out" 2>"$work/menu.err" &
pid=$!
trap 'kill -9 $pid 2>/dev/null || true; cleanup' EXIT
# peak_after N: the peak resident size (kB) once the Nth dump is out. A sanitizer build takes
# far longer over the hour than a normal one; the test's own time limit bounds the wait.
peak_after() {
  until (($(wc -l <"$work/menu.out") >= $1)); do
    kill -0 "$pid" 2>/dev/null || fail "the game ended before dump $1: $(tail -3 "$work/menu.err")"
    sleep 0.05
  done
  sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$pid/status"
}
minute=$(peak_after 1)
hour=$(peak_after 2)
wait "$pid" || fail "the script failed: $(tail -3 "$work/menu.err")"
folded=$(sed -n 's/^\[error\] (last 4 lines repeated \([0-9]*\) times)$/\1/p' "$work/menu.err" | tail -1)
((${folded:-0} >= 216000)) || fail "the frame lines were not folded: $(tail -3 "$work/menu.err")"
echo "peak after a minute: $minute kB, after an hour: $hour kB"
((hour - minute <= 2048)) || fail "an hour of menu frames added $((hour - minute)) kB to the peak"
echo "e2e menu_memory: ok"
