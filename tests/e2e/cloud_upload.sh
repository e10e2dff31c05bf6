#!/usr/bin/env bash
# An author publishes a grid and a message: to zerunda-cloud serve on 127.0.0.1 and to a local
# database file. Only levels/level/N and Message are written, without the photo fields; bad
# requests (a grid past a gap among them) end with the right exit status and write nothing.
# Usage: cloud_upload.sh BUILD_DIR
set -euo pipefail
tool="$1/zerunda-grids"
cloud_server="$1/zerunda-cloud"
source "$(dirname "$0")/cloud_server.bash"
status() { set +e; "$@" >/dev/null 2>&1; local s=$?; set -e; echo $s; }

cat >"$work/grid.json" <<'GRID'
{"HorizontalCareaux":2,"VerticalCareaux":2,"Number":41,"TypeCareau":["QNA","","",""],"CareauxToUse":["1 3","2 3"],"Question":["سؤال","جواب"],"Answer":["من","بن"],"PhotosNames":["photo-1"],"Phota":["texture-1"],"url":["https://example.invalid/p.png"]}
GRID
sed 's/"من"/"منن"/' "$work/grid.json" >"$work/broken.json"
# As the authoring engine saves it: references to its own objects in the photo fields.
sed 's/"Phota":\["texture-1"\]/"Phota":[{"instanceID":12345}]/' "$work/grid.json" >"$work/engine.json"
grep -q instanceID "$work/engine.json" || fail "the engine-reference grid was not made"
[[ $("$tool" convert "$work/engine.json") == "$("$tool" convert "$work/grid.json")" ]] ||
  fail "convert refused or changed a grid with engine references"

# The served cloud starts with one grid, level 0.
printf '{"level":[%s]}' "$("$tool" convert "$work/grid.json")" >"$work/seed.json"
serve "$work/served.json" "$work/seed.json"

ZERUNDA_CLOUD_TOKEN=$admin_token "$tool" upload --cloud "$base" --key 1 "$work/grid.json" | grep -q 'level 1 added' || fail "upload to the server"
ZERUNDA_CLOUD_TOKEN=$admin_token "$tool" upload --cloud "$base" --key 2 "$work/engine.json" | grep -q 'level 2 added' ||
  fail "upload of a grid with engine references"
ZERUNDA_CLOUD_TOKEN=$admin_token "$tool" message --cloud "$base" "مرحبا" >/dev/null || fail "message to the server"
[[ $(ZERUNDA_CLOUD_TOKEN=$admin_token status "$tool" upload --cloud "$base" --key 01 "$work/grid.json") == 2 ]] || fail "a key with a leading zero"
[[ $(ZERUNDA_CLOUD_TOKEN=$admin_token status "$tool" upload --cloud "$base" --key 4 "$work/grid.json") == 1 ]] || fail "a grid past a gap was accepted"
[[ $(ZERUNDA_CLOUD_TOKEN=$admin_token status "$tool" upload --cloud "$base" --key 3 "$work/broken.json") == 1 ]] || fail "a broken grid was accepted"
[[ $(status "$tool" upload --cloud "$base" --key 2 "$work/grid.json") == 1 ]] || fail "an upload without the admin token"
[[ $(ZERUNDA_CLOUD_TOKEN=not-the-admin-token status "$tool" message --cloud "$base" "x") == 1 ]] || fail "a message with a wrong token"
[[ $(status "$tool" upload --cloud "ftp://$base" --key 2 "$work/grid.json") == 2 ]] || fail "an unknown cloud"
[[ $(ZERUNDA_CLOUD_TOKEN=$admin_token status "$tool" upload --cloud "$base" --key 2 "$work/missing.json") == 1 ]] || fail "a missing file"
kill "$server_pid"
wait "$server_pid" || fail "the server did not stop cleanly on SIGTERM"
server_pid=""

stored=$(cat "$work/served.json")
[[ $stored == '{"Message":{"Not":"مرحبا"},"levels":{"level":[{'*'},{'*'},{'*'}]}}' ]] || fail "unexpected nodes: $stored"
[[ $(grep -o '"Answers"' <<<"$stored" | wc -l) == 3 ]] || fail "levels 0 to 2 only: $stored"
for dropped in Number PhotosNames Phota url photo-1 instanceID; do
  [[ $stored != *"$dropped"* ]] || fail "$dropped reached the cloud"
done
[[ $stored == *'"Answers":["من","بن"]'* ]] || fail "the level's answers are missing: $stored"

# The same through a database file, and nowhere to send: the upload fails and says so.
"$tool" upload --cloud "local:$work/local.json" --key 0 "$work/grid.json" >/dev/null || fail "upload to a file"
grep -q '"level":\[{"Answers":\["من","بن"\]' "$work/local.json" || fail "level 0 is not the uploaded grid"
[[ $(status "$tool" upload --cloud "http://127.0.0.1:1" --key 0 "$work/grid.json") == 1 ]] || fail "a refused connection"
echo "cloud upload: ok"
