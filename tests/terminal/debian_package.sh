#!/usr/bin/env bash
# The Debian packages, the check that `make test-deb` runs (not part of
# `make test`). `make deb` builds them with DEB_BUILD_OPTIONS=nocheck (the
# tests do not run again inside it): two binary packages from the one source.
# The package vorlix holds exactly vorlix, vortally, the verse files of data/,
# VORLIX.DOC, the machine-readable copyright with each Bible's terms, the
# changelog and the compressed manual pages of the two programs; the package
# vqt holds vqt, its English book names, its manual page, its copyright and
# changelog. Their
# dependencies are those dpkg-shlibdeps finds (vorlix needs no more than the
# C and C++ libraries and ncurses); vorlix suggests vqt, vqt recommends
# sword-text-kjv, the Bible `vqt add` quotes by default, and suggests the
# other two. The programs are hardened
# (PIE, RELRO, BIND_NOW). The manual pages and VORLIX.DOC name the paths
# under /usr, where the packages put the files, and never /usr/local.
# Extracted with dpkg-deb -x into a scratch root, the programs run from there
# and man -l renders the pages. lintian, when installed, reports no error on
# either package; its other tags are printed.
#
# Skipped (status 77) when debhelper or dpkg-dev is missing.
#
# Env: SOURCE_DIR the source tree, BUILD_DIR the build tree (the packages are
# built in BUILD_DIR/deb-check, a fixed place, so that ccache, when installed,
# finds its compilations again).
set -u
source_dir=${SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}
build_dir=${BUILD_DIR:-$source_dir/build}
source "$(dirname "$0")/installed_copy.bash"

skip() {
  echo "SKIP: $*"
  exit 77
}
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

missing=()
command -v dpkg-buildpackage > /dev/null || missing+=(dpkg-dev)
command -v dh > /dev/null || missing+=(debhelper)
[ ${#missing[@]} -eq 0 ] || skip "building the package needs ${missing[*]} (sudo apt-get install ${missing[*]})"

version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
arch=$(dpkg --print-architecture)
work=$build_dir/deb-check
root=$(mktemp -d /tmp/vxdXXXXX)
log=$(mktemp)
trap 'rm -rf "$work" "$root" "$log"' EXIT
command -v ccache > /dev/null && export CMAKE_CXX_COMPILER_LAUNCHER=ccache

# --- build ---
if ! make -s -C "$source_dir" deb DEB_DIR="$work" DEB_BUILD_OPTIONS=nocheck > "$log" 2>&1; then
  tail -40 "$log"
  echo "FAIL: make deb failed"
  exit 1
fi
packages=(vorlix vqt)
for package in "${packages[@]}"; do
  deb=$work/${package}_${version}_$arch.deb
  [ -f "$deb" ] || { ls -l "$work"; echo "FAIL: no $deb"; exit 1; }
done
deb_of() { echo "$work/${1}_${version}_$arch.deb"; }

# --- control fields ---
for package in "${packages[@]}"; do
  [ "$(dpkg-deb -f "$(deb_of "$package")" Package)" = "$package" ] || fail "$(deb_of "$package") is not the package $package"
done
# The package names a field: its value, or nothing when it has no such field.
field() { dpkg-deb -f "$(deb_of "$1")" "$2"; }
# The names of the packages a package depends on, one a line.
depends_of() { field "$1" Depends | tr -d ' ' | tr ',' '\n' | sed 's/(.*//' | sort; }
has_library() { depends_of "$1" | grep -qxF "$2"; }
for library in libc6 libstdc++6 libtinfo6; do
  has_library vorlix "$library" || fail "vorlix's Depends lacks $library: $(field vorlix Depends)"
done
# vorlix keeps its small dependencies whatever vqt links.
extra=$(comm -23 <(depends_of vorlix) <(printf '%s\n' libc6 libgcc-s1 libstdc++6 libtinfo6 | sort))
[ -z "$extra" ] || fail "vorlix depends on more than the C and C++ libraries and ncurses: $extra"
has_library vqt libc6 || fail "vqt's Depends lacks libc6: $(field vqt Depends)"
[ "$(field vorlix Recommends)" = "" ] || fail "vorlix recommends $(field vorlix Recommends)"
[ "$(field vorlix Suggests)" = vqt ] || fail "vorlix does not suggest vqt: $(field vorlix Suggests)"
has_library vqt libsword1.9.0 || fail "vqt's Depends lacks the SWORD library: $(field vqt Depends)"
[ "$(field vqt Recommends)" = sword-text-kjv ] || fail "vqt does not recommend sword-text-kjv: $(field vqt Recommends)"
[ "$(field vqt Suggests)" = "sword-text-web, sword-text-sparv" ] || fail "vqt does not suggest the other Bibles: $(field vqt Suggests)"

# --- contents ---
# The verse files: every *.VQT of data/, verse sets in subdirectories included.
mapfile -t verse_files < <(cd "$source_dir/data" && find . -name '*.VQT' | sed 's|^\.|/usr/share/vorlix|')
[ ${#verse_files[@]} -gt 0 ] || fail "data/ holds no verse file"
expected_vorlix=(
  /usr/bin/vorlix
  /usr/bin/vortally
  /usr/share/doc/vorlix/VORLIX.DOC
  /usr/share/doc/vorlix/changelog.gz
  /usr/share/doc/vorlix/copyright
  /usr/share/man/man1/vorlix.1.gz
  /usr/share/man/man1/vortally.1.gz
  "${verse_files[@]}"
)
expected_vqt=(
  /usr/bin/vqt
  /usr/share/doc/vqt/changelog.gz
  /usr/share/doc/vqt/copyright
  /usr/share/man/man1/vqt.1.gz
  /usr/share/vqt/locales.d/vqt_en.conf
)
for package in "${packages[@]}"; do
  declare -n expected=expected_$package
  files=$(dpkg-deb -c "$(deb_of "$package")" | awk '$1 ~ /^-/ { print $6 }' | sed 's|^\./|/|' | sort)
  [ "$files" = "$(printf '%s\n' "${expected[@]}" | sort)" ] \
    || fail "the files of $package differ from the expected ones:"$'\n'"$files"
  unset -n expected
  dpkg-deb -x "$(deb_of "$package")" "$root" || { echo "FAIL: dpkg-deb -x $package failed"; exit 1; }
done

for verses in "${verse_files[@]}"; do
  cmp -s "$source_dir/data/${verses#/usr/share/vorlix/}" "$root$verses" || fail "$verses is not the shipped verse file"
done
# The documentation names the paths of this install, under /usr: the text of
# docs/ with the default prefix /usr/local made /usr, and nothing else changed.
installed_docs=("docs/VORLIX.DOC:/usr/share/doc/vorlix/VORLIX.DOC")
for page in vorlix vortally vqt; do
  installed_docs+=("docs/$page.1:/usr/share/man/man1/$page.1.gz")
done
for pair in "${installed_docs[@]}"; do
  source_doc=$source_dir/${pair%%:*}
  installed=$root${pair#*:}
  gzip -dcf < "$installed" | cmp -s - <(sed 's|/usr/local/|/usr/|g' "$source_doc") \
    || fail "${pair#*:} is not ${pair%%:*} with the paths under /usr"
  ! gzip -dcf < "$installed" | grep -q /usr/local || fail "${pair#*:} names /usr/local"
done
for doc in /usr/share/doc/vorlix/VORLIX.DOC /usr/share/man/man1/vorlix.1.gz /usr/share/man/man1/vortally.1.gz; do
  gzip -dcf < "$root$doc" | grep -q /usr/share/vorlix || fail "$doc does not name the installed verse file's directory /usr/share/vorlix"
done
for package in "${packages[@]}"; do
  copyright=$root/usr/share/doc/$package/copyright
  [ "$(head -1 "$copyright")" = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] \
    || fail "the copyright file of $package is not in the machine-readable format"
  grep -q "^License: Expat$" "$copyright" || fail "the copyright file of $package names no Expat (MIT) licence"
done
grep -q "Trademark of eBible.org" "$root/usr/share/doc/vorlix/copyright" \
  || fail "the copyright file of vorlix lacks the terms of the World English Bible"

# --- hardening: position-independent, read-only relocations, bound at once ---
for program in "$root"/usr/bin/*; do
  name=${program##*/}
  readelf -h "$program" | grep -q 'Type:.*DYN' || fail "$name is not position-independent"
  readelf -l "$program" | grep -q 'GNU_RELRO' || fail "$name has no read-only relocations (RELRO)"
  readelf -d "$program" | grep -Eq 'BIND_NOW|FLAGS_1.*NOW' || fail "$name is not bound at once (BIND_NOW)"
done

# --- the extracted programs and pages ---
check_installed_copy "$root/usr"

# --- lintian ---
if command -v lintian > /dev/null; then
  changes=$work/vorlix_${version}_$arch.changes
  grep -q " vqt_${version}_$arch.deb" "$changes" || fail "the changes file lists no vqt package, lintian would not see it"
  lintian --fail-on error --display-level '>=info' "$changes" > "$log" 2>&1
  status=$?
  grep -v '^running with root privileges' "$log"
  [ "$status" -eq 0 ] || fail "lintian reports errors (status $status)"
else
  echo "NOTE: lintian is not installed; the package was not linted"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "PASS: packages vorlix and vqt $version built, extracted, run and rendered"
