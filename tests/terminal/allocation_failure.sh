#!/usr/bin/env bash
# Memory that runs out: each allocation of a whole VORLIX or VORTALLY run made
# to fail in turn (once, and from then on), by a program that replaces the
# allocator. Every run ends with exit status 0 and "Out of memory" in its
# output ("Out of string space" when a line of the verse file gets none), the
# start-up report ("\r\nOut of memory\r\n") when no located report could be
# written; never with an abort ("terminate called ...").
set -u
PROGRAM=${PROGRAM_allocation_failure:?}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/empty" "$scratch/verses"
# One verse, so that every run takes the same road.
printf 'VORQUOTE.VQT - verse file of VORLIX, the Bible verse of the day program 1.0\r\nNOCLS\r\n14\r\n1\r\nJesus wept.\r\n@\r\n' \
  > "$scratch/verses/VORQUOTE.VQT"
status=0
startup_report=$(printf '\r\nOut of memory\r\n' | od -An -c)
for run in "vorlix $scratch/verses" "vortally"; do
  set -- $run
  # Without a failure: the number of allocations of the whole run.
  total=$(cd "$scratch/empty" && "$PROGRAM" "$@" 2>&1 >/dev/null </dev/null)
  [ "$total" -gt 0 ] 2>/dev/null || { echo "FAIL $1: no allocation count ($total)"; exit 1; }
  for mode in once then-on; do
    for ((n = 1; n <= total; n++)); do
      if [ $mode = once ]; then unset FAIL_FROM_THEN_ON; else export FAIL_FROM_THEN_ON=1; fi
      (cd "$scratch/empty" && FAIL_ALLOCATION=$n "$PROGRAM" "$@" </dev/null >"$scratch/out" 2>"$scratch/err")
      code=$?
      # Out of string space: a line of the verse file got no memory.
      if [ $code != 0 ] || ! grep -qE "Out of (memory|string space)" "$scratch/out"; then
        echo "FAIL $1, allocation $n ($mode): status $code, output: $(od -An -c < "$scratch/out" | head -3) $(head -c 200 "$scratch/err")"
        status=1
        break
      fi
      # Without a located report, the start-up report ends the output (after
      # the first bytes of a report that itself found no memory, if any).
      if ! grep -q "module" "$scratch/out" && [ "$(tail -c 17 "$scratch/out" | od -An -c)" != "$startup_report" ]; then
        echo "FAIL $1, allocation $n ($mode): no start-up report at the end: $(od -An -c < "$scratch/out" | head -3)"
        status=1
        break
      fi
    done
  done
  unset FAIL_FROM_THEN_ON
done
[ $status = 0 ] && echo "PASS: every allocation of both programs failed in turn"
exit $status
