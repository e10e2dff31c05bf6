#!/usr/bin/env bash
# zerunda-cloud serve keeps its root as the game keeps its data folder: one server per root,
# leftover temporary files of the root removed at start; and bodies over the limit are refused.
# Usage: cloud_server_root.sh BUILD_DIR
set -euo pipefail
cloud_server="$1/zerunda-cloud"
source "$(dirname "$0")/cloud_server.bash"

root="$work/tree/cloud.json"
mkdir -p "$work/tree"
echo '{"lev' >"$work/tree/.cloud.json.tmp-Ab12Cd"
echo 'keep' >"$work/tree/.other.json.tmp-Ab12Cd"
serve "$root" ""
[[ ! -e $work/tree/.cloud.json.tmp-Ab12Cd ]] || fail "the root's leftover temporary file is still there"
[[ -e $work/tree/.other.json.tmp-Ab12Cd ]] || fail "another file's temporary file was removed"

status=0
"$cloud_server" serve --root "$root" --port 0 >"$work/second.out" 2>"$work/second.err" || status=$?
[[ $status == 1 ]] || fail "a second server on the same root exited with $status"
grep -q "another zerunda-cloud is serving $root" "$work/second.err" ||
  fail "the second server did not say why: $(cat "$work/second.err")"

# A 33 MB PUT, over the default limit of 32 MB, is refused (its body is read past, not kept).
port=${base##*:}
exec 3<>"/dev/tcp/127.0.0.1/$port"
printf 'PUT /Message.json HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: %d\r\n\r\n' \
  $((33 * 1024 * 1024)) >&3
head -c $((33 * 1024 * 1024)) /dev/zero >&3
IFS= read -r -t 5 answer <&3 || fail "no answer to a 33 MB body"
exec 3<&-
[[ $answer == *" 413 "* ]] || fail "a 33 MB body got '$answer', wanted 413"
grep -q '"Message"' "$root" && fail "the refused body was written"
echo "e2e cloud_server_root: ok"
