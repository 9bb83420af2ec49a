#!/usr/bin/env bash
# The Debian package. `make deb` builds it with DEB_BUILD_OPTIONS=nocheck (the
# tests do not run again inside it). The package vorlix holds exactly the
# programs, the three verse files, vqt's English book names, VORLIX.DOC, the
# machine-readable copyright with each Bible's terms, the changelog and the
# compressed manual pages; its dependencies are those dpkg-shlibdeps finds,
# and it recommends sword-text-kjv, the Bible `vqt add` quotes by default,
# and suggests the other two; its programs are hardened (PIE,
# RELRO, BIND_NOW). Extracted with dpkg-deb -x into a scratch root, its
# programs run from there and man -l renders its pages. lintian, when
# installed, reports no error; its other tags are printed.
#
# Skipped (status 77) when debhelper or dpkg-dev is missing, and in the
# sanitizer build: the package is built the same way from either, and is
# checked once, from the plain build.
#
# Env: SOURCE_DIR the source tree, BUILD_DIR the build tree (the package is
# built in BUILD_DIR/deb-check, a fixed place, so that ccache, when installed,
# finds its compilations again); VORLIX_SANITIZED set in the sanitizer build.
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

[ -z "${VORLIX_SANITIZED:-}" ] || skip "the package is checked from the plain build"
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
deb=$work/vorlix_${version}_$arch.deb
[ -f "$deb" ] || { ls -l "$work"; echo "FAIL: no $deb"; exit 1; }

# --- control fields ---
[ "$(dpkg-deb -f "$deb" Package)" = vorlix ] || fail "the package is not named vorlix"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libtinfo6; do
  grep -Eq "(^|, )$library( |,|$)" <<< "$depends" || fail "Depends lacks $library: $depends"
done
[ "$(dpkg-deb -f "$deb" Recommends)" = sword-text-kjv ] || fail "the package does not recommend sword-text-kjv"
[ "$(dpkg-deb -f "$deb" Suggests)" = "sword-text-web, sword-text-sparv" ] || fail "the package does not suggest the other Bibles"

# --- contents ---
expected=(
  /usr/bin/vorlix
  /usr/bin/vortally
  /usr/bin/vqt
  /usr/share/doc/vorlix/VORLIX.DOC
  /usr/share/doc/vorlix/changelog.gz
  /usr/share/doc/vorlix/copyright
  /usr/share/man/man1/vorlix.1.gz
  /usr/share/man/man1/vortally.1.gz
  /usr/share/man/man1/vqt.1.gz
  /usr/share/vorlix/VORQUOTE.VQT
  /usr/share/vorlix/WEB/VORQUOTE.VQT
  /usr/share/vorlix/RV1909/VORQUOTE.VQT
  /usr/share/vorlix/locales.d/vqt_en.conf
)
files=$(dpkg-deb -c "$deb" | awk '$1 ~ /^-/ { print $6 }' | sed 's|^\./|/|' | sort)
[ "$files" = "$(printf '%s\n' "${expected[@]}" | sort)" ] \
  || fail "the package's files differ from the expected ones:"$'\n'"$files"

dpkg-deb -x "$deb" "$root" || { echo "FAIL: dpkg-deb -x failed"; exit 1; }
cmp -s "$source_dir/data/VORQUOTE.VQT" "$root/usr/share/vorlix/VORQUOTE.VQT" || fail "VORQUOTE.VQT is not the shipped verse file"
cmp -s "$source_dir/docs/VORLIX.DOC" "$root/usr/share/doc/vorlix/VORLIX.DOC" || fail "VORLIX.DOC is not docs/VORLIX.DOC"
for page in vorlix vortally vqt; do
  gzip -dc "$root/usr/share/man/man1/$page.1.gz" | cmp -s - "$source_dir/docs/$page.1" \
    || fail "$page.1.gz is not docs/$page.1, compressed"
done
copyright=$root/usr/share/doc/vorlix/copyright
[ "$(head -1 "$copyright")" = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] \
  || fail "the copyright file is not in the machine-readable format"
grep -q "^License: Expat$" "$copyright" || fail "the copyright file names no Expat (MIT) licence"
grep -q "Trademark of eBible.org" "$copyright" \
  || fail "the copyright file lacks the terms of the World English Bible"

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
echo "PASS: package vorlix $version built, extracted, run and rendered"
