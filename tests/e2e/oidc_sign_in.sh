#!/usr/bin/env bash
# Sign-in with OpenID Connect against zerunda-cloud serve --accounts on 127.0.0.1, the script
# playing the browser: the player signs in, plays a word and quits; the progress is on the
# server under the player's user ID, written with the player's own token; a second device (a
# fresh data folder) signs in and gets the word back. No token reaches a log, a dump or a file
# other than the private session file.
# Usage: oidc_sign_in.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/startup_common.bash"

# A 3x3 grid round a clue cell:  ك ت ب / ل _ ح / م ط ر
printf '%s' '{"level":[{"HorizontalCareaux":3,"VerticalCareaux":3,"TypeCareaux":["","","","","QNA","","","",""],"CareauxToUse":["0 1 2","0 3 6","2 5 8","6 7 8"],"Questions":["يكتب الطالب الدرس","عكس سكت","ماء مالح واسع","ينزل من السماء"],"Answers":["كتب","كلم","بحر","مطر"]}]}' >"$work/ring.json"
serve "$work/served.json" "$work/ring.json" --accounts --auto-approve "alpha bETA <alpha@example.invalid>"
[[ $(stat -c %a "$work/served.json.signing-key.pem") == 600 ]] || fail "the signing key is not private"

options=(--cloud "$base" --accounts "oidc:$base" --client-id zerunda-e2e --probe "$base/Message.json" --seed 3)
sign_in='until-clickable GoogleSignInDemo.SignInWithGoogle 20
click GoogleSignInDemo.SignInWithGoogle
open-last-link
until account.UserName "Alpha Beta" 20
dump'
play first "$sign_in
click Account_Manager.Play
until-scene Game 30
until-clickable Demarage.PlayAll 20
click Demarage.PlayAll
frames 2
swipe 0 1
type كتب
frames 2
dump" --data-dir "$work/one" "${options[@]}"
tail -1 "$work/first.out" | grep -qF '"fill":"كتب' || fail "first: the word is not on the board: $(tail -1 "$work/first.out")"
head -1 "$work/first.out" | grep -qF '"UserEmail":"alpha@example.invalid"' || fail "first: not signed in: $(head -1 "$work/first.out")"
head -1 "$work/first.out" | grep -qF "\"links\":[\"$base/authorize?" || fail "first: the sign-in page was not opened"
[[ $(stat -c %a "$work/one/oidc_session.json") == 600 ]] || fail "the session file is not private"

user_id=$(sed -n 's/.*"UserID":"\([^"]*\)".*/\1/p' "$work/one/account_Path.json")
[[ -n $user_id ]] || fail "the account file has no user ID"
grep -q "\"New_Data_Saved\":{\"$user_id\":{\"CharactersSaved\":\[\"كتب" "$work/served.json" ||
  fail "the progress did not reach the player's node on the server: $(grep -o '"New_Data_Saved".\{0,120\}' "$work/served.json")"

# Without the player's token the node is closed: 401, and 403 with a token of no one.
status() { curl -s -o /dev/null -w '%{http_code}' "$@"; }
[[ $(status "$base/New_Data_Saved/$user_id.json") == 401 ]] || fail "the progress node opened without a token"
[[ $(status -H "Authorization: Bearer e30.e30." "$base/New_Data_Saved/$user_id.json") == 403 ]] ||
  fail "the progress node opened with a forged token"
[[ $(status -X PUT -d '{}' "$base/levels.json") == 401 ]] || fail "the grids were open to writing"

# A second device: a fresh data folder signs in as the same player and finds the word.
play second "$sign_in
click Account_Manager.Play
until-scene Game 30
until-clickable Demarage.PlayAll 20
click Demarage.PlayAll
frames 2
dump" --data-dir "$work/two" "${options[@]}"
grep -q '^\[info\] New_Data_Saved Loaded$' "$work/second.err" || fail "second: the progress was not read from the server"
tail -1 "$work/second.out" | grep -qF '"fill":"كتب' || fail "second: the word did not follow the player: $(tail -1 "$work/second.out")"

stop_server
grep -q '^\[info\] admin token from ZERUNDA_CLOUD_ADMIN_TOKEN$' "$work/server.err" || fail "the server did not say whence its admin token"

# No token or key anywhere but the session file.
refresh=$(sed -n 's/.*"refresh_token":"\([^"]*\)".*/\1/p' "$work/one/oidc_session.json")
[[ ${#refresh} -ge 40 ]] || fail "the session file holds no refresh token"
for file in "$work"/first.* "$work"/second.* "$work/server.err" "$work/server.out" "$work/one/account_Path.json" \
  "$work/two/account_Path.json" "$work/served.json"; do
  ! grep -q 'eyJ[A-Za-z0-9_-]*\.eyJ' "$file" || fail "an ID token reached $file"
  ! grep -qF "$refresh" "$file" || fail "the refresh token reached $file"
  ! grep -qF "$admin_token" "$file" || fail "the admin token reached $file"
done
echo "e2e oidc_sign_in: ok"
