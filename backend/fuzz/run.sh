#!/usr/bin/env bash
# Builds the payload parser fuzzer with clang (outside the main g++ build) and fuzzes every wire
# record's parser for a bounded time, starting from the seed corpus of valid records.
#   backend/fuzz/run.sh [seconds]     (default 60)
# Exits non-zero when the build fails or the fuzzer finds a crash, a sanitizer report, a leak or
# a record that does not read back the same; the input is kept under build/fuzz/artifacts/.
set -euo pipefail

seconds=${1:-60}
if ! [[ $seconds =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: $0 [seconds]" >&2
  exit 2
fi

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${PAYLOAD_FUZZ_BUILD_DIR:-$root/build/fuzz}
cxx=${PAYLOAD_FUZZ_CXX:-clang++}

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER="$cxx" >/dev/null
cmake --build "$build" --target payload_fuzzer

# New inputs go to a fresh folder each run, so the bound is spent fuzzing rather than replaying
# an ever larger corpus; the seeds are only read. Crashing inputs stay in artifacts/.
mkdir -p "$build/artifacts"
work=$(mktemp -d "$build/corpus.XXXXXX")
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
"$build/payload_fuzzer" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
  -dict="$here/payloads.dict" -artifact_prefix="$build/artifacts/" -print_final_stats=1 \
  "$work" "$here/corpus"
