#!/usr/bin/env bash
# A progress, grids or preferences file that is not JSON or not its record's shape: the game
# still starts, the file is moved aside byte for byte with one clear error line, the game goes
# on as if it were missing, and the next start finds nothing to complain about.
# Usage: foundation_corrupt_files.sh BUILD_DIR
set -uo pipefail
game="$1/zerunda"
assets="$(cd "$(dirname "$0")/../../assets" && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

bundled_count=$(grep -o '"HorizontalCareaux"' "$assets/grids/levels.json" | wc -l)
grid='{"HorizontalCareaux":3,"VerticalCareaux":3,"TypeCareaux":["","","","","QNA","","","",""],"CareauxToUse":["0 1 2","0 3 6","2 5 8","6 7 8"],"Questions":["a","b","c","d"],"Answers":["كتب","كلم","بحر","مطر"]}'
good_grids=$(printf '{"level":[%s,%s]}' "$grid" "$grid")
good_progress='{"CharactersSaved":["كتب000000",""],"Points":[3,0]}'

# Enter without signing in, open the All mode, switch the sound off (a preference write).
cat >"$work/play.zs" <<'SCRIPT'
until-clickable Persistent.Passe 20
click Persistent.Passe
until-scene Game 30
dump
until-clickable Demarage.PlayAll 20
click Demarage.PlayAll
frames 2
until-clickable Demarage.SoundManager 10
click Demarage.SoundManager
frames 2
dump
SCRIPT

# run NAME DATA: plays the script; dumps in NAME.out, the log in NAME.err.
run() {
  "$game" --headless --offline --seed 1 --data-dir "$2" --script "$work/play.zs" >"$work/$1.out" 2>"$work/$1.err" ||
    fail "$1: the game did not get through: $(grep -v 'ndex' "$work/$1.err" | tail -5)"
}
# key NAME LINE KEY: a number or a string of dump LINE (1 = first) of that run.
key() {
  sed -n "${2}p" "$work/$1.out" | sed -n "s/.*\"$3\":\(\"[^\"]*\"\|-\?[0-9]*\).*/\1/p" | tr -d '"'
}
expect_key() {  # expect_key NAME LINE KEY WANTED
  local got
  got=$(key "$1" "$2" "$3")
  [[ $got == "$4" ]] || fail "$1: $3 is '$got', wanted '$4' (dump $2: $(sed -n "${2}p" "$work/$1.out"))"
}

# A folder with good grids and progress; FILE then gets the bad bytes.
prepare() {  # prepare DATA FILE BYTES
  mkdir -p "$1"
  printf '%s' "$good_grids" >"$1/mirvelaDadasa.json"
  printf '%s' "$good_progress" >"$1/DataSaveddd.json"
  printf '%b' "$3" >"$1/$2"
  cp "$1/$2" "$work/original"
}

# check_moved NAME DATA FILE REASON: one copy aside, byte for byte, and one clear error line.
check_moved() {
  local name=$1 data=$2 file=$3 reason=$4
  mapfile -t aside < <(cd "$data" && ls -1 | grep -F "$file.corrupt-")
  [[ ${#aside[@]} == 1 ]] || fail "$name: wanted one $file.corrupt-STAMP, found: $(ls "$data")"
  [[ ${aside[0]} =~ ^${file//./\\.}\.corrupt-[0-9]{8}T[0-9]{6}Z$ ]] || fail "$name: odd name ${aside[0]}"
  cmp -s "$work/original" "$data/${aside[0]}" || fail "$name: the file set aside is not the original"
  local line="[error] Moved unreadable file $data/$file aside to $data/${aside[0]}: $reason"
  grep -qxF -- "$line" "$work/$name.err" || fail "$name: no line '$line' in: $(grep -F '[error] Moved' "$work/$name.err")"
  [[ $(grep -c 'unreadable file' "$work/$name.err") == 1 ]] || fail "$name: more than one line about it"
}

# A second start: the file the game wrote in its place is sound, nothing more is moved.
check_restart() {
  local name=$1 data=$2 file=$3
  run "$name.again" "$data"
  ! grep -q 'unreadable file' "$work/$name.again.err" || fail "$name: the game's own $file was refused on restart"
  [[ $(ls "$data" | grep -cF "$file.corrupt-") == 1 ]] || fail "$name: another copy was set aside"
}

# --- progress: the game falls back to the built-in progress
while IFS='|' read -r name bytes reason; do
  data="$work/$name"
  prepare "$data" DataSaveddd.json "$bytes"
  run "$name" "$data"
  check_moved "$name" "$data" DataSaveddd.json "$reason"
  grep -qx '\[info\] DataSaved Loaded from file' "$work/$name.err" || fail "$name: the built-in progress was not used"
  expect_key "$name" 2 solution "كتبل0حمطر"
  [[ $(key "$name" 2 fill) != "كتب000000" ]] || fail "$name: the board shows the progress of the bad file"
  # Grid 0 was opened fresh: its entry holds the letters revealed, the others stay empty.
  grep -q '^{"CharactersSaved":\["[^"]*","",' "$data/DataSaveddd.json" || fail "$name: the built-in progress was not saved"
  check_restart "$name" "$data" DataSaveddd.json
  grep -qx '\[info\] DataSaved Loaded from app' "$work/$name.again.err" || fail "$name: the new progress file was not read"
done <<'CASES'
progress-cut|{"CharactersSaved":["000|not JSON: A string is opened, but never closed.
progress-shape|[1,2]|not a DataSaver record: the JSON text is an array, not an object
progress-points|{"CharactersSaved":[],"Points":["7"]}|not a DataSaver record: Points[0] is a string, not a 32-bit integer
progress-binary|\x00\xff\xfe{|not JSON: The input is not valid UTF-8
CASES

# --- grids: the game takes the cloud's grids (the embedded cloud holds the bundled ones)
while IFS='|' read -r name bytes reason; do
  data="$work/$name"
  prepare "$data" mirvelaDadasa.json "$bytes"
  run "$name" "$data"
  check_moved "$name" "$data" mirvelaDadasa.json "$reason"
  expect_key "$name" 1 grids "$bundled_count"
  grep -qx '\[info\] MirvelaData saved in game' "$work/$name.err" || fail "$name: the cloud grids were not saved"
  check_restart "$name" "$data" mirvelaDadasa.json
  expect_key "$name.again" 1 grids "$bundled_count"
done <<'CASES'
grids-empty||not JSON: Empty: no JSON found
grids-type|{"level":[{"HorizontalCareaux":"3"}]}|not a Levels record: level[0].HorizontalCareaux is a string, not a 32-bit integer
grids-shape|{"level":{}}|not a Levels record: level is an object, not an array
CASES

# --- preferences: the defaults (grid 0, score 0, sounds on) until the next change writes them
data="$work/prefs-good"
prepare "$data" preferences.json '{"MyScor":7,"MySound":1,"MyIndexAllll":1}'
run prefs-good "$data"
expect_key prefs-good 1 score 7
expect_key prefs-good 1 sound 1
expect_key prefs-good 2 index 1

while IFS='|' read -r name bytes reason; do
  data="$work/$name"
  prepare "$data" preferences.json "$bytes"
  run "$name" "$data"
  check_moved "$name" "$data" preferences.json "$reason"
  expect_key "$name" 1 score 0
  expect_key "$name" 1 sound 0
  expect_key "$name" 2 index 0
  expect_key "$name" 2 sound 1
  [[ $(cat "$data/preferences.json") == '{"MySound":1}' ]] || fail "$name: preferences now $(cat "$data/preferences.json")"
  check_restart "$name" "$data" preferences.json
  expect_key "$name.again" 1 sound 1
done <<'CASES'
prefs-cut|{"MyScor":12,|preferences are not JSON: The JSON document has an improper structure: missing or superfluous commas, braces, missing keys, etc.
prefs-text|{"MyScor":"12"}|preference "MyScor" is not a 32-bit integer
prefs-big|{"MyIndexAllll":4294967296}|preference "MyIndexAllll" is not a 32-bit integer
CASES

echo "e2e foundation_corrupt_files: ok"
