#!/usr/bin/env bash
# Takes the picture of VORLIX in a terminal that the README shows: runs the
# built vorlix on the shipped verse file in an 80 by 25 tmux pane, captures
# the pane with its colours and renders the capture into a PNG.
#
# Usage: tools/screenshot.sh [BUILD_DIR] [OUTPUT_PNG]
#   BUILD_DIR   a build tree holding vorlix/vorlix (default build)
#   OUTPUT_PNG  the picture to write (default docs/vorlix-terminal.png)
# Needs tmux, python3-pil and fonts-dejavu-core (Debian packages). The verse
# is chosen at random, so each run takes a different picture.
set -euo pipefail
cd "$(dirname "$0")/.."

build=$(cd "${1:-build}" && pwd)
output=${2:-docs/vorlix-terminal.png}
python=${PYTHON:-/usr/bin/python3}
[ -x "$build/vorlix/vorlix" ] || { echo "screenshot: no $build/vorlix/vorlix; run make first" >&2; exit 1; }

socket="vorlix-shot-$$"
capture=$(mktemp)
t() { tmux -L "$socket" "$@"; }
trap 't kill-server 2>/dev/null; rm -f "$capture"' EXIT

# A plain shell with the build's vorlix on its PATH, in the source tree.
t -f /dev/null new-session -d -s shot -x 80 -y 25 -c "$PWD" \
  "env -i PATH=$build/vorlix:/usr/bin:/bin HOME=/tmp TERM=tmux-256color PS1='\$ ' bash --norc --noprofile"
t set-option -t shot status off
sleep 0.3
t send-keys -t shot -l "vorlix data"
t send-keys -t shot Enter

# Waits for the program to end and the shell to be back at its prompt.
for _ in $(seq 100); do
  sleep 0.1
  [ "$(t display-message -p -t shot '#{pane_current_command}')" = bash ] \
    && t capture-pane -p -t shot | grep -q -- '--' && break
done
sleep 0.2

t capture-pane -e -p -t shot > "$capture"
cursor=$(t display-message -p -t shot '#{cursor_x},#{cursor_y}')
"$python" tools/screenshot_render.py "$capture" "$output" --cursor "$cursor" --title "vorlix — 80×25"
echo "wrote $output"
