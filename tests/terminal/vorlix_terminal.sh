#!/usr/bin/env bash
# VORLIX in a real terminal: the banner in bright white and the verse in the
# verse file's colour (PC 1 is blue, the terminal's colour 4), the clear that
# line 2 asks for, and an error passed on by the handler, whose report waits
# for a key.
source "$(dirname "$0")/tmux_lib.bash"
source "$(dirname "$0")/banner.bash"
VORLIX=${VORLIX:?}
BANNER=$(first_banner_line "$VORLIX" "${SOURCE_DIR:?}/data")
[ -n "$BANNER" ] || fail "vorlix wrote no banner to a pipe"

work=$(mktemp -d)
mkdir -p "$work/blue" "$work/typemark"
printf '%s\r\nCLS\r\n1\r\n1\r\nIn the beginning was the Word\r\n@\r\n' "$SIGNATURE" > "$work/blue/VORQUOTE.VQT"
printf '%s\r\nNOCLS\r\n1.5%%\r\n1\r\n' "$SIGNATURE" > "$work/typemark/VORQUOTE.VQT"

start_pane
trap 'rm -rf "$work"; t kill-server 2>/dev/null' EXIT
run_in_pane "echo LEFT-BEFORE; $VORLIX $work/blue"
wait_for "In the beginning was the Word"
wait_for_prompt
screen_text | grep -qF "LEFT-BEFORE" && fail "CLS did not clear the screen"
[ "$(screen_text | head -1)" = "$BANNER" ] \
  || fail "the banner is not on the top row after the clear"
# Bright white: colour 15 is the terminal's bright white (97, or 37 in bold).
screen_with_attributes | grep -a 'Bible verse of the day' | grep -qE $'\e\\[([0-9]+;)*(97|1;37|37;1)(;[0-9]+)*m' \
  || fail "the banner is not bright white"
screen_with_attributes | grep -a 'In the beginning' | grep -qE $'\e\\[([0-9]+;)*34(;[0-9]+)*m' \
  || fail "the verse is not blue"
check_terminal_restored

fresh_screen
run_in_pane "$VORLIX $work/typemark"
wait_for "Hit any key to return to system"
screen_text | grep -qE 'Type mismatch in line 1000 of module VORLIX   at address [0-9A-F]{4}:[0-9A-F]{4}' \
  || fail "no report naming line 1000"
sleep 0.5
[ "$(pane_value '#{pane_current_command}')" = bash ] && fail "the key prompt did not wait"
t send-keys -t "$PANE" Enter
wait_for_prompt
check_terminal_restored
# The keyboard as the verse file: the header is typed, unseen; the keyboard
# never ends, so asking whether the verses have ended is error 5, passed on.
fresh_screen
run_in_pane "$VORLIX kybd:"
sleep 0.5
type_lines "$SIGNATURE" NOCLS 14 1
wait_for "Hit any key to return to system"
screen_text | grep -qF "NOCLS" && fail "typed header lines were echoed"
screen_text | grep -qE 'Illegal function call in line 1000 of module VORLIX   at address' || fail "no report of error 5"
screen_text | grep -qF "VORLIX 1.0 - Bible verse of the day program" || fail "no banner before the report"
sleep 0.5  # keys typed before the prompt is ready are discarded
t send-keys -t "$PANE" Enter
wait_for_prompt
check_terminal_restored
echo "PASS"
