# Helpers for the terminal checks: a tmux server of their own, an 80 by 25
# pane running a plain shell, and ways to read the screen and wait for it.
# Sourced by the terminal checks.

set -u
TMUX_SOCKET="vorlix-check-$$"
PANE="check"

t() { tmux -L "$TMUX_SOCKET" "$@"; }

# Line 1 of every verse file.
SIGNATURE='VORQUOTE.VQT - verse file of VORLIX, the Bible verse of the day program 1.0'

fail() {
  echo "FAIL: $*"
  echo "--- screen ---"
  t capture-pane -p -t "$PANE" 2>/dev/null
  exit 1
}

start_pane() {
  command -v tmux >/dev/null || { echo "SKIP: tmux is not installed"; exit 77; }
  t -f /dev/null new-session -d -s "$PANE" -x 80 -y 25 "env -i PATH=/usr/bin:/bin HOME=/tmp TERM=tmux-256color LANG=C.UTF-8 PS1='$ ' bash --norc --noprofile"
  trap 't kill-server 2>/dev/null' EXIT
  t set-option -t "$PANE" status off
  sleep 0.3
}

screen_text() { t capture-pane -p -t "$PANE"; }
screen_with_attributes() { t capture-pane -p -e -t "$PANE"; }
cursor_visible() { [ "$(pane_value '#{cursor_flag}')" = 1 ]; }

# wait_for TEXT [SECONDS]: waits until the screen shows TEXT.
wait_for() {
  local deadline=$((SECONDS + ${2:-10}))
  while [ $SECONDS -lt $deadline ]; do
    screen_text | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  fail "screen never showed: $1"
}

# run_in_pane COMMAND: types the command and Enter.
run_in_pane() { t send-keys -t "$PANE" -l -- "$1"; t send-keys -t "$PANE" Enter; }

# fresh_screen: clears the pane and waits until only the prompt shows, so
# that text of an earlier run cannot be taken for the next one's.
fresh_screen() {
  run_in_pane "clear"
  local deadline=$((SECONDS + 10))
  while [ $SECONDS -lt $deadline ]; do
    [ "$(screen_text | grep -c .)" -le 1 ] && return 0
    sleep 0.1
  done
  fail "the screen did not clear"
}

# pane_value FORMAT: one of the pane's tmux values, e.g. '#{cursor_flag}'.
pane_value() { t display-message -p -t "$PANE" "$1"; }

# wait_for_pane_value FORMAT VALUE SECONDS WHAT: waits until the pane's value
# is VALUE; fails saying WHAT did not happen.
wait_for_pane_value() {
  local deadline=$((SECONDS + $3))
  until [ "$(pane_value "$1")" = "$2" ]; do
    [ $SECONDS -lt $deadline ] || fail "$4"
    sleep 0.1
  done
}

# wait_for_foreground NAME: waits until NAME runs in the pane's foreground.
wait_for_foreground() {
  wait_for_pane_value '#{pane_current_command}' "$1" 10 "$1 never came to the foreground"
}

# wait_for_cursor 1|0: waits until the cursor is shown (1) or hidden (0).
wait_for_cursor() { wait_for_pane_value '#{cursor_flag}' "$1" 5 "cursor flag never became $1"; }

# The shell is back at its prompt, ready for input.
wait_for_prompt() { wait_for_pane_value '#{pane_current_command}' bash 10 "the shell prompt did not come back"; }

# type_lines LINE...: types each line and Enter, as a user at the keyboard.
type_lines() {
  local line
  for line in "$@"; do
    t send-keys -t "$PANE" -l -- "$line"
    t send-keys -t "$PANE" Enter
  done
}

# The terminal is usable: cursor shown, echo and canonical mode on, and text
# typed after the program shows in the default colours.
check_terminal_restored() {
  # tmux may read the program's last bytes a moment after the shell is back.
  local deadline=$((SECONDS + 3))
  until cursor_visible; do
    [ $SECONDS -lt $deadline ] || fail "cursor hidden after the program ended"
    sleep 0.1
  done
  local settings
  settings=$(mktemp)
  # The command line as typed must not show the mark that its output shows.
  run_in_pane "stty -a > $settings; echo PLAIN''-AFTER"
  wait_for "PLAIN-AFTER"
  tr ' ;' '\n\n' < "$settings" | grep -qx echo || fail "echo is off: $(cat "$settings")"
  tr ' ;' '\n\n' < "$settings" | grep -qx icanon || fail "canonical mode is off: $(cat "$settings")"
  rm -f "$settings"
  # The attributes in force where the shell's text begins: none, or defaults.
  local plain prefix code
  plain=$(screen_with_attributes | grep -a 'PLAIN-AFTER' | tail -1)
  prefix=${plain%%PLAIN-AFTER*}
  for code in $(printf '%s' "$prefix" | grep -oE '[0-9;]*m' | tr -d m | tr ';' ' '); do
    case "$code" in
      0|39|49) ;;
      *) fail "text after the program is not in the default colours: $(printf '%q' "$plain")" ;;
    esac
  done
  return 0
}
