# Shared by the startup plays: a work folder, a served cloud, running the game on a script.
# Sourced, not run (ctest runs only *.sh).
game="$1/zerunda"
grids_tool="$1/zerunda-grids"
cloud_server="$1/zerunda-cloud"
assets="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../assets" && pwd)"
source "$(dirname "${BASH_SOURCE[0]}")/cloud_server.bash"

bundled_count=$(grep -o '"HorizontalCareaux"' "$assets/grids/levels.json" | wc -l)
(( bundled_count > 0 )) || fail "no bundled grids in $assets/grids/levels.json"

# play NAME SCRIPT-TEXT OPTIONS...: runs the game headless; its dump lines go to NAME.out,
# its log to NAME.err; fails the play when the script fails.
play() {
  local name=$1 text=$2
  shift 2
  printf '%s\n' "$text" >"$work/$name.zs"
  "$game" --headless --script "$work/$name.zs" "$@" >"$work/$name.out" 2>"$work/$name.err" ||
    fail "$name: the script failed: $(tail -5 "$work/$name.err")"
}
# value NAME KEY: a number or a string of the last dump of that play.
value() {
  tail -1 "$work/$1.out" | sed -n "s/.*\"$2\":\(\"[^\"]*\"\|-\?[0-9]*\).*/\1/p" | tr -d '"'
}
expect_value() {  # expect_value NAME KEY WANTED
  local got
  got=$(value "$1" "$2")
  [[ $got == "$3" ]] || fail "$1: $2 is '$got', wanted '$3' (dump: $(tail -1 "$work/$1.out"))"
}
# expect_shown NAME PANEL: the panel is among the shown ones of the last dump.
expect_shown() {
  tail -1 "$work/$1.out" | grep -q "\"shown\":\[[^]]*\"$2\"" ||
    fail "$1: $2 is not shown (dump: $(tail -1 "$work/$1.out"))"
}

