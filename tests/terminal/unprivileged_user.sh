#!/usr/bin/env bash
# The unit tests as an unprivileged user. File permissions do not bind root,
# so a run as root skips the tests of an unreadable verse file or directory;
# run as root, this check runs every unit-test program again as the user
# VORLIX_TEST_USER (default nobody), through setpriv, and fails when a test
# fails there. CI runs as root and makes the build tree reachable for that
# user.
#
# Skipped (status 77) when not run as root (the unit tests then ran
# unprivileged already), when setpriv or the user is missing, or when the
# build tree cannot be reached by the user.
#
# Env: BUILD_DIR the build tree, VORLIX_TEST_USER the user.
set -u
source_dir=${SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}
build_dir=${BUILD_DIR:-$source_dir/build}
user=${VORLIX_TEST_USER:-nobody}

skip() {
  echo "SKIP: $*"
  exit 77
}

[ "$(id -u)" -eq 0 ] || skip "not run as root: the unit tests ran as $(id -un) already"
command -v setpriv > /dev/null || skip "setpriv (util-linux) is not installed"
uid=$(id -u "$user" 2>/dev/null) || skip "there is no user $user (set VORLIX_TEST_USER)"
gid=$(id -g "$user")
[ "$uid" -ne 0 ] || skip "$user is root"

as_user() {
  setpriv --reuid="$uid" --regid="$gid" --clear-groups -- \
    env -i PATH=/usr/bin:/bin HOME=/tmp TMPDIR=/tmp LC_ALL=C "$@"
}

programs=()
for program in "$build_dir"/tests/test_*; do
  [ -f "$program" ] && [ -x "$program" ] && programs+=("$program")
done
[ ${#programs[@]} -gt 0 ] || { echo "FAIL: no unit-test program in $build_dir/tests"; exit 1; }
as_user test -x "${programs[0]}" -a -r "$source_dir/data/VORQUOTE.VQT" \
  || skip "the build tree is not reachable for $user: each directory above $build_dir and $source_dir needs search permission for others"

failures=0
out=$(mktemp)
trap 'rm -f "$out"' EXIT
for program in "${programs[@]}"; do
  (cd /tmp && as_user "$program" --gtest_brief=1 > "$out" 2>&1)
  status=$?
  passed=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\?\..*/\1/p' "$out")
  skipped=$(sed -n 's/^\[  SKIPPED \] \([0-9]*\) tests\?, listed below:.*/\1/p' "$out")
  echo "${program##*/} as $user: ${passed:-0} passed, ${skipped:-0} skipped, status $status"
  grep '^\[  SKIPPED \] [A-Za-z]' "$out"
  if [ "$status" -ne 0 ]; then
    cat "$out"
    echo "FAIL: ${program##*/} failed as $user"
    failures=$((failures + 1))
  fi
done

# vqt run by the user on a file of root's in a directory the user may write:
# the new file could not be root's, so the edit is refused, naming what would
# be lost, and the file stays as it was.
vqt=${VQT:-$build_dir/vqt/vqt}
if [ -x "$vqt" ]; then
  refusal_dir=$(mktemp -d /tmp/vqt-refusal-XXXXXX)
  printf 'VORQUOTE.VQT - verse file of VORLIX, the Bible verse of the day program 1.0\r\nNOCLS\r\n14\r\n5\r\nOne\r\n@\r\n' \
    > "$refusal_dir/VORQUOTE.VQT"
  chmod 0666 "$refusal_dir/VORQUOTE.VQT"
  chown "$uid:$gid" "$refusal_dir"
  before=$(md5sum < "$refusal_dir/VORQUOTE.VQT")
  message=$(as_user "$vqt" fix "$refusal_dir" 2>&1)
  status=$?
  after=$(md5sum < "$refusal_dir/VORQUOTE.VQT")
  if [ "$status" -eq 1 ] && [ "$before" = "$after" ] && [[ $message == *"would lose its owner and group"* ]] \
    && [ "$(ls -A "$refusal_dir")" = VORQUOTE.VQT ]; then
    echo "vqt fix as $user on a file of root's: refused ($message)"
  else
    echo "FAIL: vqt fix as $user on a file of root's: status $status, file changed: $([ "$before" = "$after" ] && echo no || echo yes): $message"
    failures=$((failures + 1))
  fi
  rm -rf "$refusal_dir"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures unit-test program(s) failed as $user"
  exit 1
fi
echo "PASS: ${#programs[@]} unit-test programs passed as $user"
