#!/usr/bin/env bash
# Start-up of gamelayer-host against the loopback backend, as a host runs it: wall time from the
# process start to the engine-ready message (the game selector has entered), and the process's
# peak resident memory at that point, with the CPU time the process used until then (which a
# loaded machine stretches far less than the wall time). Usage: bench/startup.sh [runs]
# (default 5), after a release build (./dev bench builds one).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
. bench/loopback.sh
start_loopback startup
mkfifo "$work/script" "$work/messages"

tick=$(getconf CLK_TCK)
times=()
cpus=()
max_kb=0
for i in $(seq "$runs"); do
  rm -rf "$work/data"
  mkdir "$work/data"
  start=$(date +%s%N)
  "$host" --base-url "$url" --data "$work/data" <"$work/script" >"$work/messages" 2>"$work/log-$i" &
  host_pid=$!
  exec 7>"$work/script" 8<"$work/messages"
  printf 'until-message 7 0\nsend-app-data\nuntil-message 7 2 60\n' >&7
  ready=0
  while read -r line <&8; do
    # The ready message: type 7 whose payload's Message is "2".
    if [[ $line == *'"SwiftMessageType":7,'* && $line == *'"Message":"2"'* ]]; then
      ready=1
      break
    fi
  done
  end=$(date +%s%N)
  kb=$(awk '/^VmHWM:/ {print $2}' "/proc/$host_pid/status" 2>/dev/null || echo 0)
  # utime and stime, the 14th and 15th fields (the name in field 2 has no spaces here).
  cpu=$(awk -v t="$tick" '{print int(($14 + $15) * 1000 / t)}' "/proc/$host_pid/stat" 2>/dev/null || echo 0)
  echo quit >&7
  exec 7>&- 8<&-
  wait "$host_pid" || true
  if [ "$ready" -ne 1 ]; then
    echo "startup: run $i never reached the ready message; its log:" >&2
    tail -20 "$work/log-$i" >&2
    exit 1
  fi
  ms=$(( (end - start) / 1000000 ))
  echo "run $i: ready after ${ms} ms (CPU ${cpu} ms), peak memory ${kb} KiB"
  times+=("$ms")
  cpus+=("$cpu")
  [ "${kb:-0}" -gt "$max_kb" ] && max_kb=$kb
done
median() { printf '%s\n' "$@" | sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2)}'; }
echo "start-up to ready: median $(median "${times[@]}") ms (CPU $(median "${cpus[@]}") ms) over $runs runs; peak memory at most ${max_kb} KiB"
