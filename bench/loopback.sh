# Sourced by the bench scripts that run gamelayer-host against the loopback backend.
# `start_loopback NAME` checks that both programs are built, makes the scratch folder $work
# (removed on exit, with the backend stopped) and starts the backend: $url is its base URL and
# $content the URL of its game content.
start_loopback() {
  local name=$1
  host=${GAMELAYER_HOST:-build/release/app/gamelayer-host}
  backend=${GAMELAYER_BACKEND:-build/release/tools/gamelayer-backend}
  for b in "$host" "$backend"; do
    [ -x "$b" ] || { echo "$name: $b is not built (./dev build release)" >&2; exit 2; }
  done
  work=$(mktemp -d)
  backend_pid=""
  trap '[ -n "$backend_pid" ] && kill "$backend_pid" 2>/dev/null; rm -rf "$work"' EXIT
  # The backend stops when its standard input closes; the fifo stays open on fd 9 until we exit.
  mkfifo "$work/backend-in"
  "$backend" <"$work/backend-in" >"$work/backend-out" &
  backend_pid=$!
  exec 9>"$work/backend-in"
  url="" content=""
  for _ in $(seq 100); do
    if [ "$(wc -l <"$work/backend-out")" -ge 2 ]; then
      url=$(sed -n 1p "$work/backend-out")
      content=$(sed -n 2p "$work/backend-out")
      break
    fi
    sleep 0.1
  done
  [ -n "$url" ] || { echo "$name: the loopback backend did not start" >&2; exit 1; }
}
