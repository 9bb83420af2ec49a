#!/usr/bin/env bash
# `make install` into a scratch DESTDIR puts exactly the programs (stripped),
# the verse files, the documentation, the three manual pages and the list of
# installed files in place; the installed vorlix shows a verse of the
# installed verse file, the installed vortally counts it, the installed vqt
# finds it sound, man renders the installed pages without a warning. The
# pages and VORLIX.DOC name the paths of their own install: under the default
# prefix they are those of docs/, under another prefix they name that one and
# never /usr/local.
# Installs into two prefixes keep a list each, PREFIX/share/vorlix/
# installed-files: `make uninstall` with one PREFIX, run without the build
# tree, removes that install's files (a verse set's directory too) and
# nothing else, says so when there is nothing left to remove, and the other
# install stays until its own uninstall. A listed name outside the prefix is
# never removed.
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
    "$1/share/vqt/locales.d/vqt_en.conf"
  (cd "$source_dir/data" && find . -name '*.VQT' | sed "s|^\\.|$1/share/vorlix|")
}
files_in_dest() {
  (cd "$dest" && find . -type f -o -type l | sed 's/^\.//' | sort)
}
run_make() {
  make -s -C "$source_dir" BUILD="$build_dir" DESTDIR="$dest" "$@" > "$out" 2>&1
}
# make uninstall as from a clean clone: no build tree (a name that is none).
run_uninstall() {
  make -s -C "$source_dir" BUILD="$dest/no-build-tree" DESTDIR="$dest" uninstall "$@" > "$out" 2>&1
}

# --- install into two prefixes ---
for p in "$prefix" "$other_prefix"; do
  if ! run_make install PREFIX="$p"; then
    cat "$out"
    echo "FAIL: make install PREFIX=$p failed"
    exit 1
  fi
done
list_of() { echo "$dest$1/share/vorlix/installed-files"; }
installed=$(files_in_dest)
[ "$installed" = "$( (files_under "$prefix"; files_under "$other_prefix"; list_of "$prefix"; list_of "$other_prefix") \
                     | sed "s|^$dest||" | sort)" ] \
  || fail "installed files differ from the expected ones:"$'\n'"$installed"
for p in "$prefix" "$other_prefix"; do
  [ "$(grep -v '^#' "$(list_of "$p")" 2>/dev/null)" = "$(files_under "$p" | sort)" ] \
    || fail "the list of PREFIX=$p does not hold exactly its files:"$'\n'"$(cat "$(list_of "$p")" 2>&1)"
done

docs=("docs/VORLIX.DOC:share/doc/vorlix/VORLIX.DOC")
for page in vorlix vortally vqt; do
  docs+=("docs/$page.1:share/man/man1/$page.1")
done
while IFS= read -r verses; do
  docs+=("data/${verses#./}:share/vorlix/${verses#./}")
done < <(cd "$source_dir/data" && find . -name '*.VQT')
for pair in "${docs[@]}"; do
  cmp -s "$source_dir/${pair%%:*}" "$root/${pair#*:}" || fail "${pair#*:} is not a copy of ${pair%%:*}"
done
# Under another prefix the documentation names that prefix's paths: in the
# pages with the roff escape for a minus, in VORLIX.DOC as they are.
other_root=$dest$other_prefix
for doc in share/doc/vorlix/VORLIX.DOC share/man/man1/vorlix.1 share/man/man1/vortally.1 share/man/man1/vqt.1; do
  ! grep -n /usr/local "$other_root/$doc" || fail "$doc installed under $other_prefix names /usr/local"
done
roff_path=${other_prefix//-/\\-}
for pair in "share/doc/vorlix/VORLIX.DOC:$other_prefix/share/vorlix" \
            "share/man/man1/vorlix.1:vorlix $roff_path/share/vorlix ;; esac" \
            "share/man/man1/vorlix.1:$roff_path/share/doc/vorlix/VORLIX.DOC" \
            "share/man/man1/vortally.1:cd $roff_path/share/vorlix && vortally"; do
  grep -qF "${pair#*:}" "$other_root/${pair%%:*}" \
    || fail "${pair%%:*} installed under $other_prefix does not say: ${pair#*:}"
done
# Rendered, the page's example for ~/.bashrc names the install's verse file.
if command -v man > /dev/null 2>&1; then
  MANWIDTH=100 man -l "$other_root/share/man/man1/vorlix.1" 2>/dev/null \
    | grep -qF "vorlix $other_prefix/share/vorlix ;; esac" \
    || fail "man vorlix of the install under $other_prefix shows no ~/.bashrc line naming $other_prefix/share/vorlix"
fi
# The installed programs are the built ones, stripped.
for pair in "${VORLIX:-}:vorlix" "${VORTALLY:-}:vortally" "${VQT:-}:vqt"; do
  [ -n "${pair%%:*}" ] || continue
  strip -o "$stripped" "${pair%%:*}" && cmp -s "$stripped" "$root/bin/${pair#*:}" \
    || fail "bin/${pair#*:} is not the built ${pair#*:}, stripped"
done

# --- the installed programs and manual pages ---
check_installed_copy "$root"

# --- make uninstall removes one install's files and nothing else ---
# A verse set in a directory of its own, as the list of a newer install names it.
mkdir -p "$root/share/vorlix/SET1"
cp "$source_dir/data/VORQUOTE.VQT" "$root/share/vorlix/SET1/"
echo "$prefix/share/vorlix/SET1/VORQUOTE.VQT" >> "$(list_of "$prefix")"
touch "$root/bin/not-vorlix" "$root/share/man/man1/other.1"
run_uninstall PREFIX="$prefix" || fail "make uninstall PREFIX=$prefix failed: $(cat "$out")"
[ ! -e "$dest/no-build-tree" ] || fail "make uninstall made a build tree"
left=$(files_in_dest)
[ "$left" = "$( (files_under "$other_prefix"; list_of "$other_prefix"; echo "$prefix/bin/not-vorlix"
                  echo "$prefix/share/man/man1/other.1") | sed "s|^$dest||" | sort)" ] \
  || fail "after make uninstall PREFIX=$prefix these files are left:"$'\n'"$left"
for dir in share/vorlix share/doc/vorlix share/vqt; do
  [ ! -e "$root/$dir" ] || fail "make uninstall left the directory $dir"
done
for dir in bin share/man/man1 share/doc; do
  [ -d "$root/$dir" ] || fail "make uninstall removed the directory $dir, which is not vorlix's own"
done

# Again: nothing to remove, said so.
run_uninstall PREFIX="$prefix" || fail "a second make uninstall PREFIX=$prefix failed: $(cat "$out")"
grep -q "^nothing to remove" "$out" || fail "a second make uninstall did not say that nothing is left: $(cat "$out")"
[ "$(files_in_dest)" = "$left" ] || fail "a second make uninstall removed files"

# A list that names a file outside its prefix (here one of the other
# install's place): that file stays, the list stays, make uninstall fails;
# once the list holds only the install's own files, it succeeds.
sed -i "1a $prefix/bin/not-vorlix" "$(list_of "$other_prefix")"
run_uninstall PREFIX="$other_prefix" && fail "make uninstall succeeded with a list naming a file outside its prefix"
[ -e "$root/bin/not-vorlix" ] || fail "make uninstall removed a listed file outside its prefix"
grep -qF "not removed: $prefix/bin/not-vorlix" "$out" || fail "make uninstall did not name the file outside its prefix: $(cat "$out")"
[ -f "$(list_of "$other_prefix")" ] || fail "make uninstall removed a list whose files it did not all remove"
sed -i "\\|^$prefix/|d" "$(list_of "$other_prefix")"

run_uninstall PREFIX="$other_prefix" || fail "make uninstall PREFIX=$other_prefix failed: $(cat "$out")"
left=$(files_in_dest)
[ "$left" = "$(printf '%s\n' "$prefix/bin/not-vorlix" "$prefix/share/man/man1/other.1")" ] \
  || fail "after both uninstalls these files are left:"$'\n'"$left"

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "PASS: installed stripped into two prefixes, ran, rendered and uninstalled each"
