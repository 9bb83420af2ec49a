#!/usr/bin/env bash
# Benchmark of `vqt check` beside VORTALLY and `wc -l` on the benchmark's
# verse files (the ~1 MiB and ~1 GiB files of bench/run_bench.sh, made by the
# same generator and reused from BENCH_DIR when they are there): the median
# time of each tool over RUNS runs on a warm page cache, interleaved, the
# ratio vqt check / wc -l, and the peak memory (maximum resident set size
# from /usr/bin/time -v) of vqt check and vortally.
#
# Usage: bench/vqt_check_bench.sh BUILD_DIR
# Environment: BENCH_DIR (default /tmp/vorlix-bench), RUNS (default 3).
set -euo pipefail
export LC_ALL=C

die() { echo "vqt_check_bench: $*" >&2; exit 1; }
[[ $# -eq 1 ]] || die "usage: bench/vqt_check_bench.sh BUILD_DIR"
BUILD_DIR="$(cd "$1" && pwd)"
VQT="$BUILD_DIR/vqt/vqt"
VORTALLY="$BUILD_DIR/vortally/vortally"
[[ -x $VQT && -x $VORTALLY ]] || die "build vqt and vortally first (make build)"
[[ -x /usr/bin/time ]] || die "/usr/bin/time is needed (Debian package 'time')"
GENERATOR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/make_bench_verse_file.py"
BENCH_DIR="${BENCH_DIR:-/tmp/vorlix-bench}"
RUNS="${RUNS:-3}"

# The file of run_bench.sh for these generator arguments (same directory key).
file_for() {
  local label=$1; shift
  local key dir
  key=$( { cat "$GENERATOR"; echo "$*"; } | sha1sum | cut -c1-12)
  dir="$BENCH_DIR/vqt-$label-$key"
  if [[ ! -f $dir/VORQUOTE.VQT ]]; then
    mkdir -p "$dir"
    python3 "$GENERATOR" --output "$dir/VORQUOTE.VQT" "$@" >/dev/null
  fi
  echo "$dir"
}

seconds() { local start end; start=$(date +%s.%N); "$@" >/dev/null 2>&1 || true; end=$(date +%s.%N); echo "$end - $start" | bc; }
median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
peak_kib() { /usr/bin/time -v "$@" 2>&1 >/dev/null | sed -n 's/.*Maximum resident set size (kbytes): //p'; }

printf '%-6s %10s %10s %10s %8s %14s %14s\n' file "wc -l s" "vortally s" "check s" "check/wc" "check peak KiB" "vortally KiB"
for size_case in "1MiB --size 1048576" "1GiB --size 1073741824"; do
  read -r label args <<<"$size_case"
  # shellcheck disable=SC2086
  dir=$(file_for "$label" $args)
  cd "$dir"
  cat VORQUOTE.VQT >/dev/null
  wc_times=() tally_times=() check_times=()
  for (( run = 0; run < RUNS; ++run )); do
    wc_times+=("$(seconds wc -l VORQUOTE.VQT)")
    tally_times+=("$(seconds "$VORTALLY")")
    check_times+=("$(seconds "$VQT" check -q .)")
  done
  wc_s=$(printf '%s\n' "${wc_times[@]}" | median)
  tally_s=$(printf '%s\n' "${tally_times[@]}" | median)
  check_s=$(printf '%s\n' "${check_times[@]}" | median)
  printf '%-6s %10.3f %10.3f %10.3f %8.1f %14s %14s\n' "$label" "$wc_s" "$tally_s" "$check_s" \
    "$(echo "$check_s / $wc_s" | bc -l)" "$(peak_kib "$VQT" check -q .)" "$(peak_kib "$VORTALLY")"
done
