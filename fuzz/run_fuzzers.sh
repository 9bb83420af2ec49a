#!/usr/bin/env bash
# Builds the fuzz targets with clang (AddressSanitizer, UBSan, libFuzzer) and
# runs each one for SECONDS from a scratch copy of its seed corpus, so that the
# committed corpus stays as it is. Inputs that break a property are kept in
# $FUZZ_BUILD/artifacts/<target>/; the script then ends with status 1.
#   fuzz/run_fuzzers.sh SECONDS [TARGET...]
# FUZZ_BUILD (default build-fuzz) is the build directory; FUZZ_WORKERS (default
# 1) the number of targets run at the same time.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:?usage: fuzz/run_fuzzers.sh SECONDS [TARGET...]}
shift
build=${FUZZ_BUILD:-build-fuzz}
workers=${FUZZ_WORKERS:-1}

cmake -S fuzz -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)"

if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for source in fuzz/*_fuzzer.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/vorlix-fuzz-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# Runs one target; its log goes to $scratch/<target>.log.
run_target() {
  local target=$1 corpus=$scratch/$1 artifacts=$build/artifacts/$1
  mkdir -p "$corpus" "$artifacts"
  cp -r "fuzz/corpus/$target/." "$corpus/"
  "$build/$target" "$corpus" -max_total_time="$seconds" -max_len=4096 -timeout=20 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$artifacts/" >"$scratch/$target.log" 2>&1
}

failed=()
running=()
finish_one() {
  local target=${running[0]} pid=${pids[0]}
  running=("${running[@]:1}")
  pids=("${pids[@]:1}")
  if wait "$pid"; then status=passed; else status=FAILED; failed+=("$target"); fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$scratch/$target.log" | grep -o '[0-9]*$' || echo '?')
  echo "fuzz $target: $status, $runs runs in ${seconds}s"
  if [ "$status" = FAILED ]; then tail -n 40 "$scratch/$target.log"; fi
}

pids=()
for target in "${targets[@]}"; do
  [ -d "fuzz/corpus/$target" ] || { echo "no seed corpus fuzz/corpus/$target" >&2; exit 2; }
  run_target "$target" &
  pids+=($!)
  running+=("$target")
  if [ ${#running[@]} -ge "$workers" ]; then finish_one; fi
done
while [ ${#running[@]} -gt 0 ]; do finish_one; done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz targets with findings: ${failed[*]} (inputs in $build/artifacts/)"
  exit 1
fi
