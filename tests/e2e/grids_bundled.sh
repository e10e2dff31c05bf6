#!/usr/bin/env bash
# The bundled series passes every grid rule, with one progress entry per grid, and is
# a year long.
# Usage: grids_bundled.sh BUILD_DIR
set -euo pipefail
tool="$1/zerunda-grids"
assets="$(cd "$(dirname "$0")/../../assets" && pwd)"

out=$("$tool" check "$assets/grids/levels.json" "$assets/progress.json")
echo "$out"
grids=$(sed -n 's/.*levels\.json: ok (\([0-9]*\) grids)$/\1/p' <<<"$out")
entries=$(sed -n 's/.*progress\.json: ok (\([0-9]*\) grids)$/\1/p' <<<"$out")
[[ -n $grids && $grids -ge 365 ]] || { echo "FAIL: expected at least 365 valid grids" >&2; exit 1; }
[[ $entries == "$grids" ]] || { echo "FAIL: $entries progress entries for $grids grids" >&2; exit 1; }
if grep -q warning <<<"$out"; then echo "FAIL: warnings" >&2; exit 1; fi
# The built-in progress starts every grid fresh.
grep -qx '{"CharactersSaved":\[\(""\(,""\)*\)\],"Points":\[0\(,0\)*\]}' "$assets/progress.json" \
  || { echo "FAIL: progress.json is not all fresh entries" >&2; exit 1; }
