#!/usr/bin/env bash
# Installing into a scratch DESTDIR puts exactly the programs, the verse file,
# the documentation and the three manual pages in place; the installed vorlix
# shows a verse of the installed verse file, the installed vortally counts it,
# the installed vqt finds it sound, man renders the installed pages without a
# warning, and `make uninstall`
# removes every installed file and nothing else.
#
# Env: BUILD_DIR the build tree (default SOURCE_DIR/build), SOURCE_DIR the
# source tree; VORLIX and VORTALLY, when set, are the built programs.
set -u
source_dir=${SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}
build_dir=${BUILD_DIR:-$source_dir/build}
prefix=/usr/local
BANNER='VORLIX 1.0 - Bible verse of the day program - free software, share it freely.'

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# A scratch root whose name vorlix can read: 8 characters, no dot.
dest=$(mktemp -d /tmp/vxiXXXXX)
out=$(mktemp)
trap 'rm -rf "$dest" "$out"' EXIT
root=$dest$prefix

expected=(
  "$prefix/bin/vorlix"
  "$prefix/bin/vortally"
  "$prefix/bin/vqt"
  "$prefix/share/doc/vorlix/VORLIX.DOC"
  "$prefix/share/man/man1/vorlix.1"
  "$prefix/share/man/man1/vortally.1"
  "$prefix/share/man/man1/vqt.1"
  "$prefix/share/vorlix/VORQUOTE.VQT"
)

# --- install ---
if ! DESTDIR=$dest cmake --install "$build_dir" --component vorlix --prefix "$prefix" > "$out" 2>&1; then
  cat "$out"
  echo "FAIL: cmake --install failed"
  exit 1
fi
manifest=$build_dir/install_manifest_vorlix.txt
installed=$(cd "$dest" && find . -type f -o -type l | sed 's/^\.//' | sort)
[ "$installed" = "$(printf '%s\n' "${expected[@]}")" ] \
  || fail "installed files differ from the expected ones:"$'\n'"$installed"
[ "$(sort "$manifest")" = "$(printf '%s\n' "${expected[@]}")" ] \
  || fail "the manifest does not list exactly the installed files:"$'\n'"$(cat "$manifest")"

for pair in "data/VORQUOTE.VQT:share/vorlix/VORQUOTE.VQT" "docs/VORLIX.DOC:share/doc/vorlix/VORLIX.DOC" \
            "docs/vorlix.1:share/man/man1/vorlix.1" "docs/vortally.1:share/man/man1/vortally.1" \
            "docs/vqt.1:share/man/man1/vqt.1"; do
  cmp -s "$source_dir/${pair%%:*}" "$root/${pair#*:}" || fail "${pair#*:} is not a copy of ${pair%%:*}"
done
for program in vorlix vortally vqt; do
  [ -x "$root/bin/$program" ] || fail "bin/$program is not executable"
done
[ -n "${VORLIX:-}" ] && { cmp -s "$VORLIX" "$root/bin/vorlix" || fail "bin/vorlix is not the built vorlix"; }
[ -n "${VORTALLY:-}" ] && { cmp -s "$VORTALLY" "$root/bin/vortally" || fail "bin/vortally is not the built vortally"; }
[ -n "${VQT:-}" ] && { cmp -s "$VQT" "$root/bin/vqt" || fail "bin/vqt is not the built vqt"; }

# --- the installed vorlix on the installed verse file, output to a pipe ---
verses=$root/share/vorlix/VORQUOTE.VQT
(cd / && "$root/bin/vorlix" "$root/share/vorlix" < /dev/null | cat > "$out"; exit "${PIPESTATUS[0]}")
status=$?
[ "$status" -eq 0 ] || fail "installed vorlix exited with status $status"
[ "$(head -1 "$out")" = "$BANNER"$'\r' ] || fail "no banner: $(head -3 "$out" | cat -A)"
# Lines 5 on are one whole verse of the installed file, line for line.
awk 'BEGIN { RS = "\r\n" }
     FNR == NR { if (FNR > 4) shown = shown $0 "\n"; next }
     FNR > 4 { if (substr($0, 1, 1) == "@") { if (verse == shown && shown != "") found = 1; verse = "" }
               else verse = verse $0 "\n" }
     END { exit !found }' "$out" "$verses" \
  || fail "the output is not the banner and a verse of the installed file:"$'\n'"$(cat -A "$out")"

# --- the installed vortally in the installed share directory ---
count=$(grep -c '^@' "$verses")
(cd "$root/share/vorlix" && "$root/bin/vortally" < /dev/null | cat > "$out"; exit "${PIPESTATUS[0]}")
status=$?
[ "$status" -eq 0 ] || fail "installed vortally exited with status $status"
[ "$count" -eq "$(sed -n '4{s/\r$//;p;q}' "$verses")" ] || fail "line 4 of the installed verse file is not its count $count"
[ "$(cat "$out")" = "Total verses found in VORQUOTE.VQT are $count "$'\r' ] \
  || fail "installed vortally printed: $(cat -A "$out")"

# --- the installed vqt finds the installed verse file sound ---
(cd / && "$root/bin/vqt" check --strict "$root/share/vorlix" < /dev/null > "$out" 2>&1)
status=$?
[ "$status" -eq 0 ] && [ "$(cat "$out")" = "$count verses, line 4 says $count: ok" ] \
  || fail "installed vqt check: status $status, said: $(cat "$out")"

# --- man renders the installed pages ---
if command -v man > /dev/null 2>&1; then
  man_locale=C
  locale -a 2>/dev/null | grep -qix 'c\.utf-\?8' && man_locale=C.UTF-8
  for page in vorlix vortally vqt; do
    errors=$(LC_ALL=$man_locale MANWIDTH=80 man --warnings -l "$root/share/man/man1/$page.1" 2>&1 > "$out")
    status=$?
    [ "$status" -eq 0 ] && [ -z "$errors" ] || fail "man -l $page.1: status $status, said: $errors"
    grep -q "^NAME" "$out" && grep -q "$page - " "$out" || fail "man -l $page.1 rendered no NAME section"
  done
else
  echo "NOTE: man is not installed; the installed pages were not rendered"
fi

# --- make uninstall removes every installed file and nothing else ---
touch "$root/bin/not-vorlix" "$root/share/man/man1/other.1"
if ! make -s -C "$source_dir" uninstall MANIFEST="$manifest" DESTDIR="$dest" > "$out" 2>&1; then
  fail "make uninstall failed: $(cat "$out")"
fi
left=$(cd "$dest" && find . -type f -o -type l | sed 's/^\.//' | sort)
[ "$left" = "$(printf '%s\n' "$prefix/bin/not-vorlix" "$prefix/share/man/man1/other.1")" ] \
  || fail "after make uninstall these files are left:"$'\n'"$left"
for dir in share/vorlix share/doc/vorlix; do
  [ ! -e "$root/$dir" ] || fail "make uninstall left the directory $dir"
done

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "PASS: installed into a DESTDIR, ran, rendered and uninstalled"
