#!/usr/bin/env bash
# The cursor question in a real terminal with TERM=vt100: the entry's own
# attributes question is ESC Z, which tmux does not answer, so the ANSI one
# (ESC [ c) must follow the position question. tmux answers both, the run
# does not wait out its bound for an answer that never comes, and nothing is
# left for the shell: a `read` right after the run finds no byte.
source "$(dirname "$0")/tmux_lib.bash"
VORLIX=${VORLIX:?}

work=$(mktemp -d)
trap 't kill-server 2>/dev/null; rm -rf "$work"' EXIT
mkdir "$work/verses"
printf '%s\r\nNOCLS\r\n14\r\n1\r\nThe verse\r\n@\r\n' "$SIGNATURE" > "$work/verses/VORQUOTE.VQT"

start_pane
trap 't kill-server 2>/dev/null; rm -rf "$work"' EXIT
# Everything the programs in the pane write, as tmux reads it.
t pipe-pane -O -t "$PANE" "cat > $work/written"
fresh_screen
run_in_pane "TERM=vt100 $VORLIX $work/verses; IFS= read -r -t 1 left; echo \"LEFT[\$left]\"''-DONE"
wait_for "]-DONE"
screen_text | grep -qF "The verse" || fail "the verse was not shown"
screen_text | grep -qxF "LEFT[]-DONE" || fail "the terminal's answers were left for the shell"
grep -qF $'\e[6n\e[c' "$work/written" || fail "the ANSI attributes question did not follow the position question"
grep -qF $'\eZ' "$work/written" && fail "vt100's ESC Z was sent"
echo "PASS"
