#!/usr/bin/env bash
# A program of the library in a real terminal: code-page glyphs instead of
# control bytes, a colour in the PC palette's numbering, the report and the
# key prompt that waits for a key, and the terminal handed back afterwards;
# then Ctrl-C and SIGTERM in the middle of coloured output.
source "$(dirname "$0")/tmux_lib.bash"
DEMO=${PROGRAM_screen_demo:?}

start_pane
fresh_screen
run_in_pane "$DEMO glyphs"
wait_for "Hit any key to return to system"
screen_text | grep -qF 'Glyphs: ☺♥←[31m╔═╗' || fail "glyphs not shown as code-page characters"
# PC colour 4 is red: the terminal's colour 1.
screen_with_attributes | grep -a 'RED' | grep -qE $'\e\\[([0-9]+;)*31(;[0-9]+)*m' || fail "RED is not red"
screen_text | grep -qE 'Permission denied in module DEMO     at address [0-9A-F]{4}:[0-9A-F]{4}' || fail "no report"
sleep 0.5
[ "$(pane_value '#{pane_current_command}')" = bash ] && fail "the key prompt did not wait"
t send-keys -t "$PANE" x
wait_for_prompt
check_terminal_restored

for stop in "C-c" "TERM"; do
  fresh_screen
  run_in_pane "$DEMO slow"
  wait_for "line 5"
  if [ "$stop" = C-c ]; then
    t send-keys -t "$PANE" C-c
    wait_for "- control-BREAK encountered"
    screen_text | grep -qF "run-time error R6014" || fail "no R6014 line"
    wait_for_prompt
    run_in_pane 'echo "status=$?"'
    wait_for "status=255"
  else
    # Only the program running in this pane: a child of the pane's shell.
    shell=$(pane_value '#{pane_pid}')
    pkill -TERM -P "$shell" -f "screen_demo slow" || fail "could not signal the program"
    wait_for_prompt
  fi
  check_terminal_restored
done
echo "PASS"
