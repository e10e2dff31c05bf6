# Shared by the plays of the "Game" scene: a work folder with a data folder, the small grid
# they play, entering the game, running a script and reading its dumps.
# Sourced, not run (ctest runs only *.sh).
game="$1/zerunda"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
data="$work/data"
mkdir -p "$data"

# A 3x3 grid round a clue cell:  ك ت ب / ل _ ح / م ط ر
ring='{"HorizontalCareaux":3,"VerticalCareaux":3,"TypeCareaux":["","","","","QNA","","","",""],"CareauxToUse":["0 1 2","0 3 6","2 5 8","6 7 8"],"Questions":["يكتب الطالب الدرس","عكس سكت","ماء مالح واسع","ينزل من السماء"],"Answers":["كتب","كلم","بحر","مطر"]}'

# grids_and_progress GRIDS PROGRESS: the grids file and the progress file of the data folder.
grids_and_progress() {
  printf '%s' "$1" >"$data/mirvelaDadasa.json"
  printf '%s' "$2" >"$data/DataSaveddd.json"
}

# Without signing in, into the game, the All mode opened.
enter='until-clickable Persistent.Passe 20
click Persistent.Passe
until-scene Game 20
until-clickable Demarage.PlayAll 20
click Demarage.PlayAll
frames 2'

# run NAME SEED SCRIPT: plays the script headless and offline (and with $game_options, when
# set); its dumps go to $work/NAME.
run() {
  printf '%s\n' "$3" >"$work/$1.zs"
  "$game" --headless --offline --seed "$2" --data-dir "$data" ${game_options:-} --script "$work/$1.zs" >"$work/$1" 2>"$work/$1.err" ||
    fail "$1 stopped: $(grep -v 'ndex' "$work/$1.err" | tail -5)"
}
dumps() {  # dumps NAME COUNT: the play printed exactly that many dumps
  local count
  count=$(wc -l <"$work/$1")
  [[ $count == "$2" ]] || fail "$1: $2 dumps expected, got $count: $(cat "$work/$1")"
}
has() {  # has NAME LINE TEXT: dump LINE (from 1) of the play holds TEXT
  local line
  line=$(sed -n "$2p" "$work/$1")
  grep -qF -- "$3" <<<"$line" || fail "$1 dump $2 lacks $3: $line"
}
lacks() {  # lacks NAME LINE TEXT
  local line
  line=$(sed -n "$2p" "$work/$1")
  ! grep -qF -- "$3" <<<"$line" || fail "$1 dump $2 has $3: $line"
}
saved() {  # saved TEXT: the progress file holds TEXT
  grep -qF -- "$1" "$data/DataSaveddd.json" || fail "progress file lacks $1: $(cat "$data/DataSaveddd.json")"
}
