#!/usr/bin/env bash
# Whole-process benchmark of VORTALLY.
#
# Generates verse files outside the repository (a ~1 MiB one, a ~1 GiB one with
# millions of verses, and one with more than 2^24 verses), then, on each file,
# times vortally, the floor (bench/bare_read_loop: the same 512-byte reads,
# looking at no byte), `grep -c '^@'`, `dd bs=512 of=/dev/null` and `wc -l` in
# the same run, alternated (each round starts with the next tool), several
# times each on a warm page cache. It prints the medians of wall-clock time,
# the ratio vortally/floor (the target) and, for information, the ratios to
# grep, dd and wc, the medians of user time, and vortally's peak memory
# (maximum resident set size from /usr/bin/time -v). vortally's output is
# checked byte for byte against the count that grep finds.
#
# The floor is mostly system time (the kernel's copy of each block), so on a
# loaded machine the wall-time ratio wanders by some hundredths from one whole
# run to the next: repeat the whole bench and report every ratio. The user
# times are steadier and show what the counting itself costs.
#
# Usage: bench/run_bench.sh BUILD_DIR
#   BUILD_DIR must already hold vortally/vortally and bench/bare_read_loop;
#   nothing is built here.
#
# Environment:
#   BENCH_DIR       where the verse files live (default /tmp/vorlix-bench);
#                   files generated earlier with the same parameters are reused
#   RUNS            timed runs per tool on the big files (default 9)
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

readonly TARGET_FLOOR_RATIO=1.10
readonly CAPTION="Total verses found in VORQUOTE.VQT are"
readonly SATURATION=16777216   # 2^24: a single-precision count stops here

die() { echo "run_bench: $*" >&2; exit 1; }

[[ $# -eq 1 ]] || die "usage: bench/run_bench.sh BUILD_DIR"
[[ -d $1 ]] || die "build directory '$1' does not exist (run 'make build' first)"
VORTALLY="$(cd "$1" && pwd)/vortally/vortally"
[[ -x $VORTALLY ]] || die "$VORTALLY not found or not executable (run 'make build' first)"
BUILD_DIR="$(cd "$1" && pwd)"
FLOOR="$BUILD_DIR/bench/bare_read_loop"
[[ -x $FLOOR ]] || die "$FLOOR not found or not executable (run 'make build' first)"
[[ -x /usr/bin/time ]] || die "/usr/bin/time is needed for the peak memory (Debian package 'time')"

SCRIPT_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
REPO_DIR="$(cd "$SCRIPT_DIR/.." && pwd)"
GENERATOR="$SCRIPT_DIR/make_bench_verse_file.py"

BENCH_DIR="${BENCH_DIR:-/tmp/vorlix-bench}"
RUNS="${RUNS:-9}"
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

median() { # numbers on stdin, one per line
  sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) m = v[(NR + 1) / 2]; else m = (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.10g\n", m }'
}

free_kib() { df -Pk "$1" | awk 'NR == 2 { print $4 }'; }

human_size() {
  awk -v b="$1" 'BEGIN { if (b >= 2^30) printf "%.2f GiB", b / 2^30; else if (b >= 2^20) printf "%.2f MiB", b / 2^20; else printf "%d B", b }'
}

# Output goes to a regular file: GNU grep stops at the first match when its
# output is /dev/null, which would not be a count at all.
run_vortally() { "$VORTALLY" >"$OUT_FILE"; }
run_floor() { "$FLOOR"; }
run_grep() { grep -c '^@' VORQUOTE.VQT >"$OUT_FILE"; }
run_dd() { dd if=VORQUOTE.VQT bs=512 of=/dev/null status=none; }
run_wc() { wc -l VORQUOTE.VQT >"$OUT_FILE"; }
readonly TOOLS=(vortally floor grep dd wc)

# Runs run_TOOL once and appends its wall-clock and user seconds to the
# arrays WALL_TOOL and USER_TOOL.
time_tool() {
  local tool=$1 report TIMEFORMAT='%3R %3U'
  report=$( { time "run_$tool" 2>/dev/null; } 2>&1 )
  local -n wall="WALL_$tool" user="USER_$tool"
  wall+=("${report% *}")
  user+=("${report#* }")
}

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
  run_floor; run_grep; run_dd; run_wc   # one untimed run of the others as well

  local tool i k
  for tool in "${TOOLS[@]}"; do
    local -a "WALL_$tool=()" "USER_$tool=()"
  done
  # Alternated: round i begins with tool i (modulo their number), so that no
  # tool always runs right after the same other one.
  for (( i = 0; i < runs; i++ )); do
    for (( k = 0; k < ${#TOOLS[@]}; k++ )); do
      time_tool "${TOOLS[(i + k) % ${#TOOLS[@]}]}"
    done
  done
  declare -A wall_median user_median
  for tool in "${TOOLS[@]}"; do
    local -n walls="WALL_$tool" users="USER_$tool"
    wall_median[$tool]=$(printf '%s\n' "${walls[@]}" | median)
    user_median[$tool]=$(printf '%s\n' "${users[@]}" | median)
    unset -n walls users
  done
  local v=${wall_median[vortally]} f=${wall_median[floor]}
  local g=${wall_median[grep]} d=${wall_median[dd]} w=${wall_median[wc]}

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
  row=$(awk -v l="$label" -v s="$(human_size "$size")" -v n="$count" -v v="$v" -v f="$f" -v g="$g" \
            -v d="$d" -v w="$w" -v vu="${user_median[vortally]}" -v fu="${user_median[floor]}" \
            -v t="$TARGET_FLOOR_RATIO" -v k="$kib" -v c="$check" -v b="$big" 'BEGIN {
      rf = v / f
      mark = (rf <= t) ? "ok" : "MISS"
      if (b != "big") mark = "info"
      printf "%-11s %9s %9d %8.3f %8.3f %6.3f %-4s %6.3f %6.3f %6.3f %6.3f %6.3f %8d  %s", \
             l, s, n, v, f, rf, mark, v / g, v / d, v / w, vu, fu, k, c
    }')
  [[ $row == *MISS* ]] && MISSED=1
  for tool in "${TOOLS[@]}"; do
    local -n walls="WALL_$tool" users="USER_$tool"
    printf '  %-8s wall (s): %s\n' "$tool" "${walls[*]}"
    printf '  %-8s user (s): %s\n' "$tool" "${users[*]}"
    unset -n walls users
  done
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
echo "  floor:      $FLOOR"
echo "  runs:       $SMALL_RUNS on the 1 MiB file, $RUNS on the others, alternated; medians"

bench_file 1MiB small "$SMALL_RUNS" --size 1048576
bench_file 1GiB big "$RUNS" --size 1073741824
bench_file 17M-verses big "$RUNS" --verses 17000000 --style short

echo
echo "== Summary (medians of whole-process wall-clock and user seconds; v = vortally, floor = bare 512-byte read loop)"
printf '%-11s %9s %9s %8s %8s %11s %6s %6s %6s %6s %6s %8s  %s\n' \
  file size verses "v wall" "floor" "v/floor" "v/grep" "v/dd" "v/wc" "v user" "f user" "peak KiB" output
printf '%-11s %9s %9s %8s %8s %11s %6s %6s %6s %6s %6s %8s  %s\n' \
  "" "" "" "" "" "(<= $TARGET_FLOOR_RATIO)" "" "" "" "" "" "" ""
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
