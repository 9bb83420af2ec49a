#!/usr/bin/env bash
# Whole-process benchmark of VORTALLY.
#
# Generates verse files outside the repository (a ~1 MiB one, a ~1 GiB one with
# millions of verses, and one with more than 2^24 verses), then, on each file,
# times vortally, `grep -c '^@'` and `dd bs=512 of=/dev/null` in the same run,
# interleaved, several times each on a warm page cache, and prints the medians,
# the ratios vortally/grep and vortally/dd, and vortally's peak memory
# (maximum resident set size from /usr/bin/time -v). vortally's output is
# checked byte for byte against the count that grep finds.
#
# Usage: bench/run_bench.sh BUILD_DIR
#   BUILD_DIR must already hold vortally/vortally; nothing is built here.
#
# Environment:
#   BENCH_DIR       where the verse files live (default /tmp/vorlix-bench);
#                   files generated earlier with the same parameters are reused
#   RUNS            timed runs per tool on the big files (default 5)
#   SMALL_RUNS      timed runs per tool on the 1 MiB file (default 21)
#   MEM_RUNS        /usr/bin/time -v runs per file, median taken (default 5)
#   MIN_FREE_KIB    free space needed before generating a big file
#                   (default 4194304, i.e. 4 GiB)
#   MEM_TOLERANCE_KIB  peak memory of the 1 MiB and 1 GiB runs counts as the
#                   same when it differs by at most this much (default 128; the
#                   same run on the same file varies by some tens of KiB)
#   BENCH_STRICT=1  exit with status 2 when a target is missed
#
# Exit status: 0 when every measured file was counted right, 1 on a usage
# problem or a wrong count, 2 on a missed target with BENCH_STRICT=1.
set -euo pipefail
export LC_ALL=C

readonly TARGET_GREP_RATIO=1.10
readonly TARGET_DD_RATIO=1.25
readonly CAPTION="Total verses found in VORQUOTE.VQT are"
readonly SATURATION=16777216   # 2^24: a single-precision count stops here

die() { echo "run_bench: $*" >&2; exit 1; }

[[ $# -eq 1 ]] || die "usage: bench/run_bench.sh BUILD_DIR"
[[ -d $1 ]] || die "build directory '$1' does not exist (run 'make build' first)"
VORTALLY="$(cd "$1" && pwd)/vortally/vortally"
[[ -x $VORTALLY ]] || die "$VORTALLY not found or not executable (run 'make build' first)"
BUILD_DIR="$(cd "$1" && pwd)"
[[ -x /usr/bin/time ]] || die "/usr/bin/time is needed for the peak memory (Debian package 'time')"

SCRIPT_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
REPO_DIR="$(cd "$SCRIPT_DIR/.." && pwd)"
GENERATOR="$SCRIPT_DIR/make_bench_verse_file.py"

BENCH_DIR="${BENCH_DIR:-/tmp/vorlix-bench}"
RUNS="${RUNS:-5}"
SMALL_RUNS="${SMALL_RUNS:-21}"
MEM_RUNS="${MEM_RUNS:-5}"
MIN_FREE_KIB="${MIN_FREE_KIB:-4194304}"
MEM_TOLERANCE_KIB="${MEM_TOLERANCE_KIB:-128}"

BENCH_DIR="$(realpath -m "$BENCH_DIR")"
case "$BENCH_DIR/" in
  "$(realpath "$REPO_DIR")/"*) die "BENCH_DIR ($BENCH_DIR) must lie outside the repository" ;;
esac
mkdir -p "$BENCH_DIR"

# ---------------------------------------------------------------- helpers

# The number text that vortally prints for a count n: the count is a
# single-precision real, so it stops at 2^24; up to seven digits it prints
# plainly, beyond that as d.ddddddE+xx rounded half up to seven digits.
number_text() {
  local n=$1
  (( n > SATURATION )) && n=$SATURATION
  if (( n < 10000000 )); then
    printf ' %d' "$n"
    return
  fi
  local digits=${#n} exponent mantissa
  exponent=$(( digits - 1 ))
  local scale=$(( 10 ** (digits - 7) ))
  mantissa=$(( (n + scale / 2) / scale ))
  if (( mantissa >= 10000000 )); then
    mantissa=$(( mantissa / 10 ))
    exponent=$(( exponent + 1 ))
  fi
  while (( mantissa % 10 == 0 && mantissa >= 10 )); do mantissa=$(( mantissa / 10 )); done
  local text=${mantissa:0:1}
  (( ${#mantissa} > 1 )) && text+=".${mantissa:1}"
  printf ' %sE+%02d' "$text" "$exponent"
}

now_us() { local t=$EPOCHREALTIME; echo "${t/./}"; }

median() { # numbers on stdin, one per line
  sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) m = v[(NR + 1) / 2]; else m = (v[NR / 2] + v[NR / 2 + 1]) / 2; if (m == int(m)) printf "%d\n", m; else printf "%.1f\n", m }'
}

free_kib() { df -Pk "$1" | awk 'NR == 2 { print $4 }'; }

human_size() {
  awk -v b="$1" 'BEGIN { if (b >= 2^30) printf "%.2f GiB", b / 2^30; else if (b >= 2^20) printf "%.2f MiB", b / 2^20; else printf "%d B", b }'
}

# Output goes to a regular file: GNU grep stops at the first match when its
# output is /dev/null, which would not be a count at all.
run_vortally() { "$VORTALLY" >"$OUT_FILE"; }
run_grep() { grep -c '^@' VORQUOTE.VQT >"$OUT_FILE"; }
run_dd() { dd if=VORQUOTE.VQT bs=512 of=/dev/null status=none; }

# Prepares the verse file for one label; sets FILE_DIR, or returns 1 with
# SKIP_REASON set when the file cannot be made.
prepare_file() {
  local label=$1 big=$2; shift 2
  local key
  key=$( { cat "$GENERATOR"; echo "$*"; } | sha1sum | cut -c1-12)
  FILE_DIR="$BENCH_DIR/vqt-$label-$key"
  if [[ -f $FILE_DIR/VORQUOTE.VQT ]]; then
    echo "  reusing $FILE_DIR/VORQUOTE.VQT"
    return 0
  fi
  # Files of this label made by an older generator or other parameters go.
  local stale
  for stale in "$BENCH_DIR/vqt-$label-"????????????; do
    [[ -d $stale ]] && { echo "  removing stale $stale"; rm -rf -- "$stale"; }
  done
  if [[ $big == big ]]; then
    local free
    free=$(free_kib "$BENCH_DIR")
    if (( free < MIN_FREE_KIB )); then
      SKIP_REASON="only $(( free / 1024 )) MiB free in $BENCH_DIR, need $(( MIN_FREE_KIB / 1024 )) MiB"
      return 1
    fi
  fi
  mkdir -p "$FILE_DIR"
  echo "  generating $FILE_DIR/VORQUOTE.VQT ($*)"
  local start=$SECONDS
  python3 "$GENERATOR" --output "$FILE_DIR/VORQUOTE.VQT" "$@" >/dev/null
  echo "  generated $(human_size "$(stat -c %s "$FILE_DIR/VORQUOTE.VQT")") in $(( SECONDS - start )) s"
}

# ---------------------------------------------------------------- one file

ROWS=()
declare -A PEAK_KIB
FAILED=0
MISSED=0

bench_file() {
  local label=$1 big=$2 runs=$3; shift 3
  echo
  echo "== $label"
  if ! prepare_file "$label" "$big" "$@"; then
    echo "  SKIPPED: $SKIP_REASON"
    ROWS+=("$(printf '%-12s skipped: %s' "$label" "$SKIP_REASON")")
    return 0
  fi
  local file="$FILE_DIR/VORQUOTE.VQT" size
  size=$(stat -c %s "$file")
  cd "$FILE_DIR"
  OUT_FILE="$FILE_DIR/last-output"

  cat VORQUOTE.VQT >/dev/null   # warm the page cache
  local count
  count=$(grep -c '^@' VORQUOTE.VQT || true)

  # Correctness: the whole output, byte for byte, and exit status 0.
  local expected actual status=0
  expected="$CAPTION$(number_text "$count") "$'\r'
  actual=$("$VORTALLY" 2>&1; echo "status=$?") || true
  local want="$expected"$'\n'"status=0"
  local check="ok"
  if [[ $actual != "$want" ]]; then
    check="WRONG"
    FAILED=1
    echo "  WRONG OUTPUT: expected $(printf '%q' "$expected") then exit 0, got $(printf '%q' "$actual")"
  else
    echo "  output ok: $(printf '%q' "$expected") (grep counts $count lines starting with @)"
  fi
  if [[ $label == 17M-verses ]] && (( count <= SATURATION )); then
    echo "  NOTE: this file has only $count terminators, not more than 2^24"
  fi
  run_grep; run_dd            # one untimed run of the others as well

  local v_times=() g_times=() d_times=() i t0
  for (( i = 0; i < runs; i++ )); do
    t0=$(now_us); run_vortally; v_times+=($(( $(now_us) - t0 )))
    t0=$(now_us); run_grep;     g_times+=($(( $(now_us) - t0 )))
    t0=$(now_us); run_dd;       d_times+=($(( $(now_us) - t0 )))
  done
  local v g d
  v=$(printf '%s\n' "${v_times[@]}" | median)
  g=$(printf '%s\n' "${g_times[@]}" | median)
  d=$(printf '%s\n' "${d_times[@]}" | median)

  local rss=() kib
  for (( i = 0; i < MEM_RUNS; i++ )); do
    kib=$( { /usr/bin/time -v "$VORTALLY" >"$OUT_FILE"; } 2>&1 | awk -F': ' '/Maximum resident set size/ { print $2 }')
    rss+=("$kib")
  done
  kib=$(printf '%s\n' "${rss[@]}" | median)
  PEAK_KIB[$label]=$kib
  cd - >/dev/null

  # On the small file process start-up outweighs the reading, so its ratios
  # are shown for information and not held against the targets.
  local row
  row=$(awk -v l="$label" -v s="$(human_size "$size")" -v n="$count" -v v="$v" -v g="$g" -v d="$d" \
            -v tg="$TARGET_GREP_RATIO" -v td="$TARGET_DD_RATIO" -v k="$kib" -v c="$check" -v b="$big" 'BEGIN {
      rg = v / g; rd = v / d
      mg = (rg <= tg) ? "ok" : "MISS"; md = (rd <= td) ? "ok" : "MISS"
      if (b != "big") mg = md = "info"
      printf "%-12s %10s %10d %11.4f %11.4f %11.4f %7.3f %-4s %7.3f %-4s %9d  %s", \
             l, s, n, v / 1e6, g / 1e6, d / 1e6, rg, mg, rd, md, k, c
    }')
  [[ $row == *MISS* ]] && MISSED=1
  echo "  vortally runs (us): ${v_times[*]}"
  echo "  grep runs (us):     ${g_times[*]}"
  echo "  dd runs (us):       ${d_times[*]}"
  echo "  peak RSS runs (KiB): ${rss[*]}"
  ROWS+=("$row")
}

# ---------------------------------------------------------------- main

echo "VORTALLY benchmark, $(date '+%Y-%m-%d %H:%M:%S')"
echo "  vortally:   $VORTALLY"
echo "  build type: $(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$BUILD_DIR/CMakeCache.txt" 2>/dev/null || echo unknown)"
echo "  host:       $(uname -srm), $(nproc) CPU(s), $(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo)"
echo "  load:       $(cut -d' ' -f1-3 /proc/loadavg) (1, 5, 15 min; other work on the host makes the figures noisy)"
echo "  files in:   $BENCH_DIR ($(( $(free_kib "$BENCH_DIR") / 1024 )) MiB free)"
echo "  runs:       $SMALL_RUNS on the 1 MiB file, $RUNS on the others, medians of wall-clock time"

bench_file 1MiB small "$SMALL_RUNS" --size 1048576
bench_file 1GiB big "$RUNS" --size 1073741824
bench_file 17M-verses big "$RUNS" --verses 17000000 --style short

echo
echo "== Summary (seconds are medians of whole-process wall-clock time)"
printf '%-12s %10s %10s %11s %11s %11s %12s %12s %9s  %s\n' \
  file size verses vortally "grep -c" "dd bs=512" "v/grep" "v/dd" "peak KiB" output
printf '%-12s %10s %10s %11s %11s %11s %12s %12s %9s  %s\n' \
  "" "" "" "" "" "" "(<= $TARGET_GREP_RATIO)" "(<= $TARGET_DD_RATIO)" "" ""
printf '%s\n' "${ROWS[@]}"
echo "(info: on the 1 MiB file process start-up dominates; its ratios are not held against the targets)"

echo "load at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
echo
small=${PEAK_KIB[1MiB]:-} large=${PEAK_KIB[1GiB]:-}
if [[ -n $small && -n $large ]]; then
  diff=$(( large - small )); (( diff < 0 )) && diff=$(( -diff ))
  if (( diff <= MEM_TOLERANCE_KIB )); then verdict="ok (same within $MEM_TOLERANCE_KIB KiB)"; else verdict="MISS"; MISSED=1; fi
  echo "Peak memory: 1 MiB file $small KiB, 1 GiB file $large KiB, difference $diff KiB -> $verdict (target: the same)"
else
  echo "Peak memory: not compared (the 1 GiB file was skipped)"
fi
(( FAILED )) && { echo "RESULT: vortally printed a wrong count"; exit 1; }
if (( MISSED )); then
  echo "RESULT: counts right; at least one target missed (marked MISS)"
  [[ ${BENCH_STRICT:-0} == 1 ]] && exit 2
else
  echo "RESULT: counts right; all targets met"
fi
exit 0
