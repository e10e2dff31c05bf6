#!/usr/bin/env bash
# lint on files an author could hand it: the bundled series passes; a grid in two pieces,
# one with too many two-letter answers and a series that brings an answer back too soon each
# fail with a line that names the fault; bad arguments exit 2.
# Usage: grids_lint.sh BUILD_DIR
set -euo pipefail
tool="$1/zerunda-grids"
assets="$(cd "$(dirname "$0")/../../assets" && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$tool" lint "$assets/grids/levels.json" | grep -q 'levels.json: ok (365 grids pass the gates)' ||
  fail "the bundled series does not pass lint"

level() {  # CELL-LISTS ANSWERS: a 6x6 level with those entries (the gates read nothing else)
  local codes
  codes=$(printf '"",%.0s' $(seq 36))
  printf '{"HorizontalCareaux":6,"VerticalCareaux":6,"TypeCareaux":[%s],"CareauxToUse":[%s],"Questions":[%s],"Answers":[%s]}' \
    "${codes%,}" "$1" "$3" "$2"
}
expect_fault() {  # NAME FILE-CONTENT MESSAGE-PART [LINT-OPTION...]
  local name=$1 content=$2 part=$3 status=0
  shift 3
  printf '%s' "$content" >"$work/$name.json"
  "$tool" lint "$@" "$work/$name.json" >"$work/out" 2>&1 || status=$?
  [[ $status == 1 ]] || fail "$name: lint exited $status, not 1"
  grep -q -- "$name.json: grid [0-9]*: .*$part" "$work/out" || fail "$name: no line saying '$part': $(cat "$work/out")"
}
pieces=$(level '"10 9 8","10 16 22","27 26 25","27 33"' '"قمر","قلم","شمس","شد"' '"تابع الأرض","أداة الكتابة","نجم النهار","ربط"')
expect_fault pieces "$pieces" "in 2 separate pieces"
two=$(level '"10 9 8","10 16","8 14"' '"قمر","قد","رب"' '"تابع الأرض","حرف تحقيق","خالق"')
expect_fault two "$two" "have two letters"
moon=$(level '"10 9 8","10 16 22"' '"قمر","قلم"' '"تابع الأرض","أداة الكتابة"')
sun=$(level '"10 9 8","10 16 22"' '"شمس","شهد"' '"نجم النهار","عسل النحل"')
expect_fault reuse "{\"level\":[$moon,$sun,$moon]}" "«قمر» was already used in grid 0" --window 2
printf '{"level":[%s,%s,%s]}' "$moon" "$sun" "$moon" >"$work/spaced.json"
"$tool" lint --window 1 "$work/spaced.json" >/dev/null || fail "a reuse outside the window was refused"

status=0
"$tool" lint --window x "$work/spaced.json" 2>/dev/null || status=$?
[[ $status == 2 ]] || fail "a bad --window exited $status, not 2"
echo "e2e grids_lint: ok"
