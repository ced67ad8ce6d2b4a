#!/usr/bin/env bash
# Opening Tumbra from its tile, as a returning player does, against the loopback backend: wall time
# from the tap on the tile to the loading screen's ready message (type 14, Message "2"), once per
# run, each run a fresh host on a fresh data folder whose selector is ready. Prints each run, the
# median and the slowest, and how many runs stayed under 150 ms. Usage: bench/tumbra-open.sh [runs]
# (default 50), after a release build of gamelayer-host and gamelayer-backend.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-50}
tile=GameSelectorSceneController/GameSelectorUI/ScrollView/Viewport/Content/GameSelectorGameTileUI_GAMESELECTOR_TUMBRA_TITLE/PlayGameButton
. bench/loopback.sh
start_loopback tumbra-open

# Reads host lines from fd 8 until one is a message of type $1 whose Message is "$2".
await() {
  local line
  while read -r line <&8; do
    [[ $line == *"\"SwiftMessageType\":$1,"* && $line == *"\"Message\":\"$2\""* ]] && return 0
  done
  return 1
}

times=()
under=0
for i in $(seq "$runs"); do
  rm -rf "$work/data" "$work/script" "$work/messages"
  mkdir "$work/data"
  mkfifo "$work/script" "$work/messages"
  "$host" --base-url "$url" --content-url "$content" --data "$work/data" <"$work/script" >"$work/messages" \
    2>"$work/log-$i" &
  host_pid=$!
  exec 7>"$work/script" 8<"$work/messages"
  printf '%s\n' 'until-message 7 0' \
    'call NativeEventManager SetLogin {"userName":"player","authToken":"loopback-player"}' \
    'send-app-data' 'until-message 7 2 60' >&7
  if ! await 7 2; then
    echo "tumbra-open: run $i never reached the selector; its log:" >&2
    tail -20 "$work/log-$i" >&2
    exit 1
  fi
  start=$(date +%s%N)
  printf 'tap %s\nuntil-message 14 2 60\n' "$tile" >&7
  if ! await 14 2; then
    echo "tumbra-open: run $i never reached the loading screen's ready message; its log:" >&2
    tail -20 "$work/log-$i" >&2
    exit 1
  fi
  end=$(date +%s%N)
  echo quit >&7
  exec 7>&- 8<&-
  wait "$host_pid" || true
  ms=$(( (end - start) / 1000000 ))
  echo "run $i: tile to ready ${ms} ms"
  times+=("$ms")
  [ "$ms" -lt 150 ] && under=$((under + 1))
done
sorted=$(printf '%s\n' "${times[@]}" | sort -n)
median=$(awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2)}' <<<"$sorted")
echo "tile to ready: median ${median} ms, slowest $(tail -n 1 <<<"$sorted") ms; ${under} of ${runs} runs under 150 ms"
