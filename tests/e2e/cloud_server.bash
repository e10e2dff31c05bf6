# Shared by the plays that need a work folder and zerunda-cloud serve on 127.0.0.1.
# Sourced, not run (ctest runs only *.sh). Set $cloud_server before `serve`.
work=$(mktemp -d)
server_pid=""
cleanup() {
  if [[ -n $server_pid ]]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The server's admin token; the plays that write levels or Message hand it to the grid tool as
# ZERUNDA_CLOUD_TOKEN.
admin_token="admin-token-of-the-plays-$RANDOM$RANDOM"

# serve ROOT SEED [OPTION...]: starts zerunda-cloud serve on a free port of 127.0.0.1; sets $base.
serve() {
  local root=$1 seed=$2
  shift 2
  ZERUNDA_CLOUD_ADMIN_TOKEN=$admin_token "$cloud_server" serve --root "$root" --seed "$seed" --port 0 "$@" \
    >"$work/server.out" 2>"$work/server.err" &
  server_pid=$!
  for _ in $(seq 100); do grep -q '^listening on ' "$work/server.out" && break; sleep 0.1; done
  base=$(sed -n 's/^listening on //p' "$work/server.out")
  [[ -n $base ]] || fail "the cloud server did not start: $(cat "$work/server.err")"
}
stop_server() {
  kill "$server_pid"
  wait "$server_pid" || true
  server_pid=""
}
