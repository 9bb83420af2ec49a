#!/usr/bin/env bash
# `make install` into a scratch DESTDIR puts exactly the programs (stripped),
# the verse file, the documentation and the three manual pages in place; the
# installed vorlix shows a verse of the installed verse file, the installed
# vortally counts it, the installed vqt finds it sound, man renders the
# installed pages without a warning.
# Installs into two prefixes keep a manifest each: `make uninstall` with one
# PREFIX removes that install's files and nothing else, says so when there is
# nothing left to remove, and the other install stays until its own uninstall.
#
# Env: BUILD_DIR the build tree (default SOURCE_DIR/build), SOURCE_DIR the
# source tree; VORLIX, VORTALLY and VQT, when set, are the built programs.
set -u
source_dir=${SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}
build_dir=${BUILD_DIR:-$source_dir/build}
prefix=/usr/local
other_prefix=/opt/vx
BANNER='VORLIX 1.0 - Bible verse of the day program - free software, share it freely.'

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# A scratch root whose name vorlix can read: 8 characters, no dot.
dest=$(mktemp -d /tmp/vxiXXXXX)
out=$(mktemp)
stripped=$(mktemp)
trap 'rm -rf "$dest" "$out" "$stripped"' EXIT
root=$dest$prefix

# The files an install puts under a prefix.
files_under() {
  printf '%s\n' "$1/bin/vorlix" "$1/bin/vortally" "$1/bin/vqt" "$1/share/doc/vorlix/VORLIX.DOC" \
    "$1/share/man/man1/vorlix.1" "$1/share/man/man1/vortally.1" "$1/share/man/man1/vqt.1" \
    "$1/share/vorlix/VORQUOTE.VQT"
}
files_in_dest() {
  (cd "$dest" && find . -type f -o -type l | sed 's/^\.//' | sort)
}
run_make() {
  make -s -C "$source_dir" BUILD="$build_dir" DESTDIR="$dest" "$@" > "$out" 2>&1
}

# --- install into two prefixes ---
for p in "$prefix" "$other_prefix"; do
  if ! run_make install PREFIX="$p"; then
    cat "$out"
    echo "FAIL: make install PREFIX=$p failed"
    exit 1
  fi
done
installed=$(files_in_dest)
[ "$installed" = "$( (files_under "$prefix"; files_under "$other_prefix") | sort)" ] \
  || fail "installed files differ from the expected ones:"$'\n'"$installed"
manifest=$build_dir/install-manifests/${dest//\//%2F}@${prefix//\//%2F}.txt
[ "$(cat "$manifest" 2>/dev/null)" = "$(files_under "$prefix" | sort)" ] \
  || fail "the manifest of PREFIX=$prefix does not list exactly its files:"$'\n'"$(cat "$manifest" 2>&1)"

for pair in "data/VORQUOTE.VQT:share/vorlix/VORQUOTE.VQT" "docs/VORLIX.DOC:share/doc/vorlix/VORLIX.DOC" \
            "docs/vorlix.1:share/man/man1/vorlix.1" "docs/vortally.1:share/man/man1/vortally.1" \
            "docs/vqt.1:share/man/man1/vqt.1"; do
  cmp -s "$source_dir/${pair%%:*}" "$root/${pair#*:}" || fail "${pair#*:} is not a copy of ${pair%%:*}"
done
for program in vorlix vortally vqt; do
  [ -x "$root/bin/$program" ] || fail "bin/$program is not executable"
  if readelf -S "$root/bin/$program" | grep -Eq '\.(symtab|debug_info)'; then
    fail "bin/$program is not stripped"
  fi
done
# The installed programs are the built ones, stripped.
for pair in "${VORLIX:-}:vorlix" "${VORTALLY:-}:vortally" "${VQT:-}:vqt"; do
  [ -n "${pair%%:*}" ] || continue
  strip -o "$stripped" "${pair%%:*}" && cmp -s "$stripped" "$root/bin/${pair#*:}" \
    || fail "bin/${pair#*:} is not the built ${pair#*:}, stripped"
done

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

# --- make uninstall removes one install's files and nothing else ---
touch "$root/bin/not-vorlix" "$root/share/man/man1/other.1"
run_make uninstall PREFIX="$prefix" || fail "make uninstall PREFIX=$prefix failed: $(cat "$out")"
left=$(files_in_dest)
[ "$left" = "$( (files_under "$other_prefix"; echo "$prefix/bin/not-vorlix"; echo "$prefix/share/man/man1/other.1") | sort)" ] \
  || fail "after make uninstall PREFIX=$prefix these files are left:"$'\n'"$left"
for dir in share/vorlix share/doc/vorlix; do
  [ ! -e "$root/$dir" ] || fail "make uninstall left the directory $dir"
done
[ ! -e "$manifest" ] || fail "make uninstall left the manifest of PREFIX=$prefix"

# Again: nothing to remove, said so, and the other install is named.
run_make uninstall PREFIX="$prefix" || fail "a second make uninstall PREFIX=$prefix failed: $(cat "$out")"
grep -q "^nothing to remove" "$out" || fail "a second make uninstall did not say that nothing is left: $(cat "$out")"
grep -q "make uninstall PREFIX=$other_prefix DESTDIR=$dest\$" "$out" \
  || fail "a second make uninstall did not name the other install: $(cat "$out")"
[ "$(files_in_dest)" = "$left" ] || fail "a second make uninstall removed files"

run_make uninstall PREFIX="$other_prefix" || fail "make uninstall PREFIX=$other_prefix failed: $(cat "$out")"
left=$(files_in_dest)
[ "$left" = "$(printf '%s\n' "$prefix/bin/not-vorlix" "$prefix/share/man/man1/other.1")" ] \
  || fail "after both uninstalls these files are left:"$'\n'"$left"

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "PASS: installed stripped into two prefixes, ran, rendered and uninstalled each"
