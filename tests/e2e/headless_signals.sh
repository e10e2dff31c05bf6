#!/usr/bin/env bash
# A headless run ends at the next frame on SIGINT or SIGTERM, with 130 or 143, and leaves the
# files it wrote whole.
# Usage: headless_signals.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/startup_common.bash"

# stopped_by SIGNAL STATUS: a run on the menu that would go on for hours gets the signal.
stopped_by() {
  local dir="$work/$1"
  printf '%s\n' 'until-clickable Persistent.Passe 10' 'click Persistent.Passe' 'until-scene Game 30' \
    'dump' 'frames 100000000' >"$work/$1.zs"
  "$game" --headless --script "$work/$1.zs" --data-dir "$dir" --offline >"$work/$1.out" 2>"$work/$1.err" &
  local pid=$!
  # The dump comes just before the long run of frames the signal has to end.
  for _ in $(seq 600); do [[ -s $work/$1.out ]] && break; sleep 0.1; done
  [[ -s $work/$1.out ]] || fail "$1: the run did not reach the grid: $(tail -3 "$work/$1.err")"
  kill -s "$1" "$pid"
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    kill -9 "$pid"
    fail "$1: the run went on 5 s after the signal"
  fi
  local status=0
  wait "$pid" || status=$?
  [[ $status == "$2" ]] || fail "$1: exit status $status, wanted $2: $(tail -3 "$work/$1.err")"
  grep -q "stopped by signal" "$work/$1.err" || fail "$1: the stop was not reported: $(tail -3 "$work/$1.err")"
  grep -q '^{"CharactersSaved":\[' "$dir/DataSaveddd.json" || fail "$1: the progress file is not whole"
}

stopped_by INT 130
stopped_by TERM 143
echo "e2e headless_signals: ok"
