#!/usr/bin/env bash
# `make deb`: builds the Debian packages vorlix and vqt from a copy of the working tree
# (without .git and the build trees) in OUT/vorlix-VERSION, with
# `dpkg-buildpackage -us -uc` (unsigned source and binary packages), so that
# everything it writes stays under OUT (default build/deb), never beside the
# clone. The packages land in OUT.
#
# DEB_BUILD_OPTIONS is passed on; with nocheck the tests are not run and the
# build dependencies of the tests (profile nocheck) are not needed.
#
# Usage: tools/build_deb.sh [OUT]
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$source_dir/build/deb}

missing=()
command -v dpkg-buildpackage > /dev/null || missing+=(dpkg-dev)
command -v dh > /dev/null || missing+=(debhelper)
if [ ${#missing[@]} -gt 0 ]; then
  echo "make deb needs the packages ${missing[*]}: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi

version=$(cd "$source_dir" && dpkg-parsechangelog -S Version)
copy=$out/vorlix-$version
rm -rf "$out"
mkdir -p "$copy"
out=$(cd "$out" && pwd)
copy=$out/vorlix-$version
tar -C "$source_dir" --exclude=./.git --exclude='./build*' --exclude='./obj-*' -cf - . | tar -C "$copy" -xf -

profiles=()
case " ${DEB_BUILD_OPTIONS:-} " in
  *" nocheck "*) profiles=(-Pnocheck) ;;
  *)
    echo "make deb builds the packages and builds and runs every test inside the package build"
    echo "(4 minutes of processor time); to leave the tests out: make deb DEB_BUILD_OPTIONS=nocheck"
    ;;
esac
(cd "$copy" && dpkg-buildpackage -us -uc "${profiles[@]}")

echo
echo "built in $out:"
(cd "$out" && ls -1 ./*.deb)
echo "install with: sudo apt install $(cd "$out" && ls -1 "$out"/vorlix_*.deb "$out"/vqt_*.deb | tr '\n' ' ')"
