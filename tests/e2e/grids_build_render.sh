#!/usr/bin/env bash
# An author's round: build a grid from the bank, check it, convert it, draw it; and
# impossible or wrong requests end with a message and the right exit status.
# Usage: grids_build_render.sh BUILD_DIR
set -euo pipefail
tool="$1/zerunda-grids"
assets="$(cd "$(dirname "$0")/../../assets" && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
banks=()
for bank in "$assets"/clues/*.tsv; do banks+=(--bank "$bank"); done
fail() { echo "FAIL: $*" >&2; exit 1; }

"$tool" build --size 10x12 --seed 2 "${banks[@]}" >"$work/a.json"
"$tool" build --size 10x12 --seed 2 "${banks[@]}" >"$work/b.json"
cmp -s "$work/a.json" "$work/b.json" || fail "the same seed gave two grids"
"$tool" check --as mirvela "$work/a.json" | grep -q ': ok (1 grids)' || fail "built grid does not check"
"$tool" convert "$work/a.json" >"$work/level.json"
"$tool" check --as level "$work/level.json" >/dev/null || fail "converted grid does not check"

# A second grid that leaves out the first one's answers shares none of them.
"$tool" build --size 8x8 --seed 3 --exclude "$work/a.json" "${banks[@]}" >"$work/c.json"
answers() { grep -o '"Answer":\[[^]]*\]' "$1" | sed 's/"Answer":\[//; s/\]$//' | tr ',' '\n' | sort; }
[[ -z $(comm -12 <(answers "$work/a.json") <(answers "$work/c.json")) ]] || fail "--exclude let an answer repeat"

"$tool" render "$work/a.json" --out "$work/a.png"
[[ $(head -c 8 "$work/a.png" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] || fail "render wrote no PNG"
"$tool" render "$assets/grids/levels.json" --grid 3 --out "$work/g3.png"
[[ -s $work/g3.png ]] || fail "render of a series grid wrote nothing"
"$tool" render "$assets/grids/levels.json" --grid 30 --count 30 --out "$work/sheet.png"
[[ $(head -c 8 "$work/sheet.png" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] || fail "render --count wrote no PNG"
expect_status_early() { local status=0; "$@" >/dev/null 2>&1 || status=$?; [[ $status == 2 ]] || fail "$* exited $status, not 2"; }
expect_status_early "$tool" render "$assets/grids/levels.json" --count 0 --out "$work/none.png"

# A broken grid is drawn as far as it goes, with its faults as warnings.
printf '{"HorizontalCareaux":3,"VerticalCareaux":2,"TypeCareaux":["QNA"],"CareauxToUse":["1 99 x",""],"Questions":[],"Answers":["بحر"]}' >"$work/broken.json"
"$tool" render "$work/broken.json" --out "$work/broken.png" 2>"$work/err" || fail "render of a broken grid failed"
grep -q warning "$work/err" || fail "render did not warn about the broken grid"

expect_status() {  # STATUS MESSAGE-PART COMMAND...
  local want=$1 part=$2; shift 2
  local status=0
  "$@" >"$work/out" 2>"$work/err" || status=$?
  [[ $status == "$want" ]] || fail "$* exited $status, not $want"
  grep -q -- "$part" "$work/err" || fail "$* did not say '$part': $(cat "$work/err")"
}
expect_status 1 "size too small" "$tool" build --size 2x9 "${banks[@]}"
printf 'قمر\tتابع الأرض\nشمس\tنجم\n' >"$work/tiny.tsv"
expect_status 1 "bank too small" "$tool" build --size 10x12 --bank "$work/tiny.tsv"
expect_status 2 "--size" "$tool" build --size ten "${banks[@]}"
# Without --bank the bundled banks are used, in name order.
"$tool" build --size 9x9 --seed 4 >"$work/default.json"
"$tool" build --size 9x9 --seed 4 "${banks[@]}" >"$work/explicit.json"
cmp -s "$work/default.json" "$work/explicit.json" || fail "build without --bank is not the bundled banks"
"$tool" lint "$work/a.json" | grep -q ': ok (1 grids pass the gates)' || fail "built grid does not pass lint"
expect_status 1 "cannot" "$tool" build --size 6x6 --bank "$work/missing.tsv"
expect_status 1 "no grid 9999" "$tool" render "$assets/grids/levels.json" --grid 9999 --out "$work/x.png"
expect_status 2 "--out" "$tool" render "$work/a.json"
