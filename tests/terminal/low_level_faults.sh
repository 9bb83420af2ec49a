#!/usr/bin/env bash
# Low-level faults end the run with their "run-time error" lines and exit
# status 255; a terminating signal ends the process as the signal would.
set -u
DEMO=${PROGRAM_screen_demo:?}
status=0
scratch=$(mktemp)
trap 'rm -f "$scratch"' EXIT
check() {  # check MODE EXPECTED-OUTPUT EXPECTED-STATUS
  local output code expected
  code=$("$DEMO" "$1" </dev/null > "$scratch"; echo $?)
  output=$(od -An -c < "$scratch" | tr -s ' \n' ' ')
  expected=$(printf '%b' "$2" | od -An -c | tr -s ' \n' ' ')
  if [ "$output" != "$expected" ]; then echo "FAIL $1: output $output, expected $expected"; status=1; fi
  if [ "$code" != "$3" ]; then echo "FAIL $1: status $code, expected $3"; status=1; fi
}
check overflow 'deeper and deeper\r\n\r\nrun-time error R6000\r\n- stack overflow\r\n' 255
check divide '\r\nrun-time error R6003\r\n- integer divide by 0\r\n' 255
[ $status = 0 ] && echo PASS
exit $status
