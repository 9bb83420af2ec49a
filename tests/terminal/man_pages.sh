#!/bin/bash
# The manual pages vorlix.1, vortally.1 and vqt.1 render with every roff warning
# switched on and produce no warning at all, and each holds the sections a
# reader looks for.
set -u

source_dir=${SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}
pages=("$source_dir/docs/vorlix.1" "$source_dir/docs/vortally.1" "$source_dir/docs/vqt.1")
sections=(NAME SYNOPSIS DESCRIPTION "EXIT STATUS" FILES EXAMPLES DIAGNOSTICS "SEE ALSO")

if ! command -v groff >/dev/null 2>&1; then
  echo "SKIP: groff is not installed; manual pages not checked"
  exit 77
fi

# A locale that exists, so that man has nothing to say about the locale itself.
man_locale=C
if locale -a 2>/dev/null | grep -qix 'c\.utf-\?8'; then
  man_locale=C.UTF-8
fi

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Runs a renderer; fails when it writes anything to standard error, exits
# non-zero, or renders nothing. The rendered text is left in $rendered.
render() {
  local what=$1
  shift
  local errors
  errors=$(mktemp)
  rendered=$("$@" 2>"$errors")
  local status=$?
  if [ "$status" -ne 0 ]; then
    fail "$what exited with status $status"
  fi
  if [ -s "$errors" ]; then
    fail "$what wrote warnings:"
    sed 's/^/    /' "$errors"
  fi
  if [ -z "$rendered" ]; then
    fail "$what rendered nothing"
  fi
  rm -f "$errors"
}

for page in "${pages[@]}"; do
  name=$(basename "$page")
  if [ ! -f "$page" ]; then
    fail "$name is missing"
    continue
  fi

  for device in utf8 ascii; do
    render "groff -ww -man -T$device $name" groff -ww -man -T"$device" "$page"
  done

  if command -v man >/dev/null 2>&1; then
    render "man --warnings -l $name" env LC_ALL="$man_locale" MANWIDTH=80 man --warnings -l "$page"
  fi

  render "groff -man -Tascii $name" groff -man -Tascii -P-cbou "$page"
  for section in "${sections[@]}"; do
    if ! grep -qx "$section" <<<"$rendered"; then
      fail "$name has no section $section"
    fi
  done
done

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "PASS: ${#pages[@]} manual pages render without warnings"
