#!/usr/bin/env bash
# Builds the host-command fuzzer with clang (the whole project, instrumented for libFuzzer, in a
# build folder of its own) and fuzzes every host command of the bridge for a bounded time,
# starting from the seed corpus of valid commands.
#   host/bridge/fuzz/run.sh [seconds]     (default 60)
# Exits non-zero when the build fails or the fuzzer finds a crash, a sanitizer report, a leak or
# a sign-in token in a log line; the input is kept under build/fuzz-bridge/artifacts/.
set -euo pipefail

seconds=${1:-60}
if ! [[ $seconds =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: $0 [seconds]" >&2
  exit 2
fi

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
build=${HOST_BRIDGE_FUZZ_BUILD_DIR:-$root/build/fuzz-bridge}
# The whole project must compile with it: clang 16 or later (14 cannot capture structured bindings
# in lambdas, which the backend does).
cxx=${HOST_BRIDGE_FUZZ_CXX:-$(command -v clang++-16 || command -v clang++)}
cc=${HOST_BRIDGE_FUZZ_CC:-$(command -v clang-16 || command -v clang)}

# Every library is instrumented (fuzzer-no-link); only the fuzzer links libFuzzer's driver. The
# function sanitizer is left out: with the coverage instrumentation clang 14 cannot assemble the
# coroutines, and it checks only calls through mistyped function pointers.
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-sanitize-recover=undefined"
flags="$flags -g -O1 -fno-omit-frame-pointer"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_C_COMPILER="$cc" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DGAMELAYER_BENCH=OFF -DGAMELAYER_HOST_BRIDGE_FUZZER=ON >/dev/null
cmake --build "$build" --target host_bridge_fuzzer

# New inputs go to a fresh folder each run, so the bound is spent fuzzing rather than replaying
# an ever larger corpus; the seeds are only read. Crashing inputs stay in artifacts/.
mkdir -p "$build/artifacts"
work=$(mktemp -d "$build/corpus.XXXXXX")
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
"$build/host/bridge/fuzz/host_bridge_fuzzer" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
  -dict="$here/commands.dict" -artifact_prefix="$build/artifacts/" -print_final_stats=1 \
  "$work" "$here/corpus"
