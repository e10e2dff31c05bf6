#!/usr/bin/env bash
# The game's command-line contract: exit 0 when the script ran to its end, 1 with the line
# and the reason on standard error when a line failed, 2 for bad arguments.
set -uo pipefail
game="$1/zerunda"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

expect() {  # expect STATUS DESCRIPTION -- command...
  local want=$1 what=$2
  shift 3
  "$@" >"$work/out" 2>"$work/err"
  local got=$?
  [[ $got == "$want" ]] || fail "$what: exit $got, wanted $want; stderr: $(cat "$work/err")"
}

expect 0 "help" -- "$game" --help
grep -q -- "--script FILE" "$work/out" || fail "help lists --script"

printf '# frames only\n\nframes 3\nwait 0.5   # half a second\n' >"$work/ok.zs"
expect 0 "a script that runs to its end" -- "$game" --headless --script "$work/ok.zs"

printf 'frames 2\nuntil-scene Game 0.2\nframes 1\n' >"$work/late.zs"
expect 1 "an until- limit" -- "$game" --headless --script "$work/late.zs"
grep -q "line 2: until-scene Game 0.2: the active scene is 'Persistent' after 0.2 s" "$work/err" ||
  fail "the failing line and its reason: $(cat "$work/err")"

expect 1 "a click on a missing operation" -- bash -c "echo 'click Demarage.PlayAll' | '$game' --headless --script -"
grep -q "script stdin line 1: click Demarage.PlayAll: no active, pressable button bound to Demarage.PlayAll" "$work/err" ||
  fail "click reason: $(cat "$work/err")"

expect 1 "an unknown command" -- bash -c "printf 'frames 1\nhop\n' | '$game' --headless --script -"
grep -q "line 2: hop: unknown command 'hop'" "$work/err" || fail "bad command reason: $(cat "$work/err")"

expect 2 "an unknown option" -- "$game" --headless --fly
expect 2 "a bad size" -- "$game" --headless --size 10 --script "$work/ok.zs"
expect 2 "a missing script file" -- "$game" --headless --script "$work/none.zs"
echo "e2e zerunda_script: ok"
