#!/usr/bin/env bash
# The terminal left as found, in a real terminal: after a resize while the key
# prompt waits the whole screen scrolls again (key or SIGTERM) and the shell's
# prompt comes on the line below the program's last one, as it does after a
# stop and fg at the key prompt; Ctrl-Z shows
# the cursor at the shell prompt and fg hides it again; a stop at KYBD: gives
# the shell its line mode and fg takes raw input back (typed lines unseen);
# SIGTERM while output is stopped (Ctrl-S) ends the program at once, and the
# terminal is put back once output goes on (Ctrl-Q).
source "$(dirname "$0")/tmux_lib.bash"
DEMO=${PROGRAM_screen_demo:?}
VORLIX=${VORLIX:?}

# program_pid PATTERN: the program running in the pane (a child of its shell).
program_pid() { pgrep -P "$(pane_value '#{pane_pid}')" -f "$1"; }

start_pane
pane_rows() { pane_value '#{pane_height}'; }

# 1. Resize while the key prompt waits, then the key or SIGTERM.
for way in key TERM; do
  t resize-window -t "$PANE" -x 80 -y 25
  fresh_screen
  # Start on the bottom row, so that the report's line ends scroll.
  run_in_pane "for i in \$(seq 30); do echo; done; $DEMO glyphs"
  wait_for "Hit any key to return to system"
  sleep 0.5  # keys typed before the prompt is ready are discarded
  t resize-window -t "$PANE" -x 80 -y 40
  [ "$(pane_rows)" = 40 ] || fail "the pane was not resized"
  if [ "$way" = key ]; then
    t send-keys -t "$PANE" x
  else
    kill -TERM "$(program_pid "screen_demo glyphs")" || fail "could not signal the program"
  fi
  wait_for_prompt
  if [ "$way" = key ]; then
    # The window grew (tmux brings back rows from its history): the shell's
    # prompt follows the key prompt's line, not a row remembered from before.
    sleep 0.3
    below=$(screen_text | grep -nx -- "Hit any key to return to system" | tail -1 | cut -d: -f1)
    [ -n "$below" ] || fail "the key prompt's line is gone"
    [ "$(screen_text | sed -n "$((below + 1))p")" = '$' ] || fail "after the resize the shell's prompt is not below the program's last line"
  fi
  run_in_pane "clear; seq 60; echo END''-OF-SEQ"
  wait_for "END-OF-SEQ"
  # The whole screen scrolls: the prompt ends up on the bottom row 40.
  [ "$(screen_text | sed -n 39p)" = "END-OF-SEQ" ] || fail "after the $way the screen scrolls only in part"
done
t resize-window -t "$PANE" -x 80 -y 25

# 1b. A stop at the key prompt (raw input reads Ctrl-Z as a key: the stop
# comes from kill), fg, then the key: the shell wrote below the program's
# last line meanwhile, so the program ends on a fresh line below that, not
# on a row remembered from before.
fresh_screen
run_in_pane "$DEMO glyphs"
wait_for "Hit any key to return to system"
sleep 0.5  # keys typed before the prompt is ready are discarded
kill -TSTP "$(program_pid "screen_demo glyphs")" || fail "could not stop the program"
wait_for "Stopped"
wait_for_prompt
run_in_pane "fg"
wait_for_foreground screen_demo
sleep 0.5
t send-keys -t "$PANE" x
wait_for_prompt
sleep 0.3
fg_row=$(screen_text | grep -nx -- '\$ fg' | tail -1 | cut -d: -f1)
prompt_row=$(screen_text | grep -nx -- '\$' | tail -1 | cut -d: -f1)
[ -n "$fg_row" ] && [ -n "$prompt_row" ] && [ "$prompt_row" -gt $((fg_row + 1)) ] ||
  fail "after fg at the key prompt the shell's prompt is not below the shell's own lines"

# 2. Ctrl-Z in the middle of output, then fg.
fresh_screen
run_in_pane "$DEMO slow"
wait_for "line 5"
wait_for_cursor 0
t send-keys -t "$PANE" C-z
wait_for "Stopped"
wait_for_prompt
wait_for_cursor 1
# The last line drawn before the stop, and its row (from 1).
last=$(screen_text | grep -E '^line [0-9]+$' | tail -1)
row=$(screen_text | grep -nx -- "$last" | head -1 | cut -d: -f1)
run_in_pane "fg"
wait_for_foreground screen_demo
wait_for_cursor 0
# Drawing goes on right below that line, not where the shell left the cursor.
next="line $((${last#line } + 1))"
wait_for "$next"
[ "$(screen_text | sed -n "$((row + 1))p")" = "$next" ] || fail "after fg, $next is not drawn below $last"
t send-keys -t "$PANE" C-c
wait_for "- control-BREAK encountered"
wait_for_prompt
check_terminal_restored

# 3. A stop while VORLIX reads KYBD: (raw input reads Ctrl-Z as a byte, so
# the stop comes from kill), then fg and the header typed, unseen.
fresh_screen
run_in_pane "$VORLIX kybd:"
wait_for_foreground vorlix
sleep 0.5  # raw input in force
kill -TSTP "$(program_pid "vorlix kybd:")" || fail "could not stop the program"
wait_for "Stopped"
wait_for_prompt
run_in_pane "fg"
wait_for_foreground vorlix
sleep 0.5  # raw input in force again
type_lines "$SIGNATURE" NOCLS 14 1
wait_for "Hit any key to return to system"
screen_text | grep -qF "NOCLS" && fail "after fg the typed header lines were echoed"
sleep 0.5
t send-keys -t "$PANE" Enter
wait_for_prompt
check_terminal_restored

# 4. SIGTERM while output is stopped (Ctrl-S): the program ends without
# waiting for Ctrl-Q; the bytes that put the terminal back (cursor shown,
# colours reset, whole screen scrolling) reach it after Ctrl-Q. Started on
# the bottom row, so that each line scrolls (a scroll region for a moment).
fresh_screen
run_in_pane "for i in \$(seq 30); do echo; done; $DEMO slow"
wait_for "line 5"
pid=$(program_pid "screen_demo slow")
t send-keys -t "$PANE" C-s
sleep 0.5  # the program blocks in its next write
kill -TERM "$pid" || fail "could not signal the program"
deadline=$((SECONDS + 10))
while kill -0 "$pid" 2>/dev/null; do
  [ $SECONDS -lt $deadline ] || { t send-keys -t "$PANE" C-q; fail "SIGTERM with output stopped did not end the program"; }
  sleep 0.1
done
t send-keys -t "$PANE" C-q
wait_for_prompt
check_terminal_restored
[ "$(pane_value '#{scroll_region_upper} #{scroll_region_lower}')" = "0 24" ] ||
  fail "after Ctrl-Q only part of the screen scrolls: $(pane_value '#{scroll_region_upper}-#{scroll_region_lower}')"
run_in_pane "echo STILL''-USABLE"
wait_for "STILL-USABLE"
echo "PASS"
