#!/usr/bin/env bash
# vqt in a real terminal: `vqt show 1` puts on the screen exactly what VORLIX
# shows when its pick is verse 1 (a count of 1 always picks it): the clear,
# the banner, the verse in its blinking colour and the code page 437 glyphs,
# cell for cell and attribute for attribute; the terminal is usable after it.
# `vqt today --screen` on that file (one verse: it is every day's) the same.
# `vqt check` marks its findings in colour on a terminal.
source "$(dirname "$0")/tmux_lib.bash"
VORLIX=${VORLIX:?}
VQT=${VQT:?}

work=$(mktemp -d)
mkdir -p "$work/shown" "$work/wrong"
printf '%s\r\nCLS\r\n30\r\n1\r\nIn the \xe2\x80\x9cbeginning\xe2\x80\x9d was the Word,\r\n\tand the Word was with God.\r\n@\r\n' \
  "$SIGNATURE" > "$work/shown/VORQUOTE.VQT"
printf '%s\r\nNOCLS\r\n14\r\n9\r\nOne\r\n@\r\n' "$SIGNATURE" > "$work/wrong/VORQUOTE.VQT"

start_pane
trap 'rm -rf "$work"; t kill-server 2>/dev/null' EXIT
run_in_pane "$VORLIX $work/shown"
wait_for "and the Word was with God."
wait_for_prompt
by_vorlix=$(screen_with_attributes)

fresh_screen
run_in_pane "$VQT show 1 $work/shown"
wait_for "and the Word was with God."
wait_for_prompt
by_vqt=$(screen_with_attributes)
[ "$by_vqt" = "$by_vorlix" ] \
  || fail "vqt show differs from VORLIX:"$'\n'"$(diff <(echo "$by_vorlix" | cat -v) <(echo "$by_vqt" | cat -v))"
screen_text | grep -qF 'In the ΓÇ£beginningΓÇ¥ was the Word,' || fail "the code page 437 glyphs are not shown"
check_terminal_restored

fresh_screen
run_in_pane "$VQT today --screen $work/shown"
wait_for "and the Word was with God."
wait_for_prompt
by_today=$(screen_with_attributes)
[ "$by_today" = "$by_vorlix" ] \
  || fail "vqt today --screen differs from VORLIX:"$'\n'"$(diff <(echo "$by_vorlix" | cat -v) <(echo "$by_today" | cat -v))"
check_terminal_restored

fresh_screen
run_in_pane "$VQT check $work/wrong"
wait_for "1 verse, line 4 says 9: 1 error"
screen_with_attributes | grep -a 'line 4 says 9 but' | grep -qE $'\e\\[([0-9]+;)*31(;[0-9]+)*m' \
  || fail "the error is not marked in red on a terminal"
echo "PASS"
