#!/usr/bin/env bash
# The first bundled grid, played through the game from a fresh data folder as a newcomer
# would: a slide over two cells of each answer in turn (along the reading order or against
# it) must select exactly that answer's cells, and its empty slots are typed; the grid ends
# complete, with one point per letter typed (the letters a fresh grid opens with earn
# nothing). The answers are read from the bundled file, so a rebuilt series needs no change.
# The board shows a few random letters when a grid opens (the seed fixes which), so the play
# is grown one answer at a time: each run replays it from scratch and its last dump tells
# which slots are still empty.
# Usage: grids_first_grid.sh BUILD_DIR
set -euo pipefail
export LC_ALL=C.UTF-8  # letters, not bytes, in ${word:i:1}
game="$1/zerunda"
assets="$(cd "$(dirname "$0")/../../assets" && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The bundled file is one compact line; the first match of each key is grid 0's.
first() { grep -o "\"$1\":\[[^]]*\]" "$assets/grids/levels.json" | sed -n 1p; }
items() { first "$1" | sed 's/^[^[]*\[//; s/\]$//' | tr ',' '\n' | tr -d '"'; }
mapfile -t lists < <(items CareauxToUse)
mapfile -t answers < <(items Answers)
letter_cells=$(first TypeCareaux | grep -o '""' | wc -l)
(( ${#lists[@]} > 0 && ${#lists[@]} == ${#answers[@]} )) || fail "grid 0 has ${#lists[@]} cell lists for ${#answers[@]} answers"

play='until-clickable Persistent.Passe 20
click Persistent.Passe
until-scene Game 30
until-clickable Demarage.PlayAll 20
click Demarage.PlayAll
frames 2'
run() {  # run SCRIPT: plays it from a fresh data folder; prints its last dump
  rm -rf "$work/data"
  printf '%s\ndump\n' "$1" >"$work/play.zs"
  "$game" --headless --offline --seed 1 --data-dir "$work/data" --script "$work/play.zs" >"$work/out" 2>"$work/err" ||
    fail "the play stopped: $(tail -3 "$work/err")"
  tail -1 "$work/out"
}
# The first KEY of the dump: the top-level one comes before any of the same name inside an object.
key() { grep -o "\"$1\":\[[^]]*\]" <<<"$2" | head -1 | sed 's/^[^[]*\[//; s/\]$//'; }

grep -qF '"index":0' <<<"$(run "$play")" || fail "the game did not open grid 0"
declare -A filled=() revealed=()
typed_answers=0
for k in "${!lists[@]}"; do
  read -ra cells <<<"${lists[k]}"
  letters=${answers[k]// /}
  (( ${#letters} == ${#cells[@]} )) || fail "entry $k: ${#cells[@]} cells for '${answers[k]}'"
  if (( k % 2 )); then slide="${cells[1]} ${cells[0]}"; else slide="${cells[0]} ${cells[1]}"; fi
  play+=$'\n'"swipe $slide"
  dump=$(run "$play")
  want=$(tr ' ' '\n' <<<"${lists[k]}" | sort -n | tr '\n' ,)
  got=$(key selected "$dump" | tr , '\n' | sort -n | tr '\n' ,)
  [[ $got == "$want" ]] || fail "entry $k (${answers[k]}): the slide $slide selected [$got], not [$want]"
  mapfile -t slots < <(key slots "$dump" | sed 's/","/"\n"/g' | tr -d '"')
  (( ${#slots[@]} == ${#letters} )) || fail "entry $k (${answers[k]}): ${#slots[@]} slots: $dump"
  typed=""
  for j in "${!slots[@]}"; do
    if [[ ${slots[j]} == "_ " ]]; then typed+=${letters:j:1}
    elif [[ -z ${filled[${cells[j]}]:-} ]]; then revealed[${cells[j]}]=1
    fi
  done
  [[ -n $typed ]] && play+=$'\n'"type $typed" && typed_answers=$((typed_answers + 1))
  for cell in "${cells[@]}"; do filled[$cell]=1; done
done

last=$(run "$play"$'\nframes 2')
fill=$(sed -n 's/.*"fill":"\([^"]*\)".*/\1/p' <<<"$last")
solution=$(sed -n 's/.*"solution":"\([^"]*\)".*/\1/p' <<<"$last")
[[ -n $solution && $fill == "$solution" ]] || fail "the grid is not complete: fill $fill, solution $solution"
grep -qF '"SuccesPanel"' <<<"$last" || fail "no success panel: $last"
score=$((letter_cells - ${#revealed[@]}))
grep -qF "\"score\":$score," <<<"$last" || fail "the score is not $score ($letter_cells letters, ${#revealed[@]} shown at the start): $last"
echo "e2e grids_first_grid: ok (${#lists[@]} answers selected, $typed_answers typed, ${#revealed[@]} letters shown at the start)"
