#!/usr/bin/env bash
# A local profile with the embedded cloud, played through: make a profile and sign in, play a
# word, quit; the next start greets the player without a sign-in; with the progress file gone,
# the signed-in start brings the word back from the player's cloud node; the menu's badge leads
# back to the account screen and the game comes back with the same progress.
# Usage: accounts_progress_follows.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/startup_common.bash"

data="$work/data"
mkdir -p "$data"
# A 3x3 grid round a clue cell:  ك ت ب / ل _ ح / م ط ر
ring='{"level":[{"HorizontalCareaux":3,"VerticalCareaux":3,"TypeCareaux":["","","","","QNA","","","",""],"CareauxToUse":["0 1 2","0 3 6","2 5 8","6 7 8"],"Questions":["يكتب الطالب الدرس","عكس سكت","ماء مالح واسع","ينزل من السماء"],"Answers":["كتب","كلم","بحر","مطر"]}]}'
printf '%s' "$ring" >"$data/mirvelaDadasa.json"
# The served cloud only answers the internet probe; the game's cloud is the embedded one.
serve "$work/served.json" "$assets/grids/levels.json"
options=(--data-dir "$data" --probe "$base/Message.json" --seed 3)
last_dump() { tail -1 "$work/$1.out"; }
holds() {  # holds NAME TEXT: the last dump of the play holds TEXT
  grep -qF -- "$2" <<<"$(last_dump "$1")" || fail "$1: the dump lacks $2: $(last_dump "$1")"
}

play first 'until-clickable GoogleSignInDemo.SignInWithGoogle 20
click GoogleSignInDemo.SignInWithGoogle
until-shown RegistrationPanel 10
input ProfileName alpha bETA gAMMA
input ProfileEmail alpha@example.invalid
until-clickable LocalSignInForm.CreateProfile 5
click LocalSignInForm.CreateProfile
until account.UserName "Alpha Beta" 10
dump
click Account_Manager.Play
until-scene Game 30
until-clickable Demarage.PlayAll 20
dump
click Demarage.PlayAll
frames 2
swipe 0 1
type كتب
frames 2
dump' "${options[@]}"
grep -q '"info":"[^"]*Email = alpha@example.invalid\\nEmail = alpha@example.invalid' "$work/first.out" ||
  fail "first: the e-mail line should be there twice: $(head -1 "$work/first.out")"
holds first '"connected":"Yes"'
grep -qF '"badge":["AB","Connected"]' "$work/first.out" || fail "first: the menu's badge lacks the initials"
holds first '"fill":"كتب'
grep -q '"UserName":"Alpha Beta"' "$data/account_Path.json" || fail "the account file lacks the player"
user_id=$(sed -n 's/.*"UserID":"\([0-9a-f]*\)".*/\1/p' "$data/account_Path.json")
[[ ${#user_id} == 40 ]] || fail "the user ID is no digest of the e-mail: '$user_id'"
[[ $(stat -c %a "$data/local-accounts.key") == 600 ]] || fail "the signing key is not private"
key=$(tr -d '\n' <"$data/local-accounts.key")
for file in "$work/first.out" "$work/first.err" "$data/account_Path.json" "$data/cloud.json"; do
  ! grep -q 'zl1\.' "$file" || fail "an ID token reached $file"
  ! grep -qF "$key" "$file" || fail "the signing key reached $file"
done
grep -q "\"$user_id\":{\"CharactersSaved\":\[\"كتب" "$data/cloud.json" ||
  fail "the progress did not reach the player's cloud node: $(grep -o '"New_Data_Saved".\{0,200\}' "$data/cloud.json")"

play second 'until account.UserName "Alpha Beta" 20
frames 2
dump' "${options[@]}"
holds second '"scene":"Persistent"'
if grep -q 'Calling SignIn' "$work/second.out"; then fail "second: the greeting needed a new sign-in"; fi

rm "$data/DataSaveddd.json"
play third 'until-clickable Account_Manager.Play 20
click Account_Manager.Play
until-scene Game 30
until-clickable Demarage.PlayAll 20
click Demarage.PlayAll
frames 2
dump' "${options[@]}"
grep -q '^\[info\] New_Data_Saved Loaded$' "$work/third.err" || fail "third: the progress was not read from the cloud"
holds third '"fill":"كتب'
# The menu's badge leads back to the account screen; play brings the same progress back.
play fourth 'until-clickable Account_Manager.Play 20
click Account_Manager.Play
until-scene Game 30
until-clickable LogoName.Signin 20
click LogoName.Signin
until-scene Persistent 10
until account.UserName "Alpha Beta" 10
until-clickable Account_Manager.Play 20
click Account_Manager.Play
until-scene Game 30
until-clickable Demarage.PlayAll 20
click Demarage.PlayAll
frames 2
dump' "${options[@]}"
holds fourth '"fill":"كتب'
echo "e2e accounts_progress_follows: ok"
