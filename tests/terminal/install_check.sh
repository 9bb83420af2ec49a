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
source "$(dirname "$0")/installed_copy.bash"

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
    "$1/share/vorlix/VORQUOTE.VQT" "$1/share/vorlix/WEB/VORQUOTE.VQT" "$1/share/vorlix/RV1909/VORQUOTE.VQT" \
    "$1/share/vorlix/locales.d/vqt_en.conf"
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

for pair in "data/VORQUOTE.VQT:share/vorlix/VORQUOTE.VQT" "data/WEB/VORQUOTE.VQT:share/vorlix/WEB/VORQUOTE.VQT" \
            "data/RV1909/VORQUOTE.VQT:share/vorlix/RV1909/VORQUOTE.VQT" "docs/VORLIX.DOC:share/doc/vorlix/VORLIX.DOC" \
            "docs/vorlix.1:share/man/man1/vorlix.1" "docs/vortally.1:share/man/man1/vortally.1" \
            "docs/vqt.1:share/man/man1/vqt.1"; do
  cmp -s "$source_dir/${pair%%:*}" "$root/${pair#*:}" || fail "${pair#*:} is not a copy of ${pair%%:*}"
done
# The installed programs are the built ones, stripped.
for pair in "${VORLIX:-}:vorlix" "${VORTALLY:-}:vortally" "${VQT:-}:vqt"; do
  [ -n "${pair%%:*}" ] || continue
  strip -o "$stripped" "${pair%%:*}" && cmp -s "$stripped" "$root/bin/${pair#*:}" \
    || fail "bin/${pair#*:} is not the built ${pair#*:}, stripped"
done

# --- the installed programs and manual pages ---
check_installed_copy "$root"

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
