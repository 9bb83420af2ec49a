#!/usr/bin/env bash
# `make test` and `make test-san`: runs the tests of a build tree with ctest,
# then lists each skipped test with its reason, which ctest alone shows only
# with -V. The exit status is ctest's.
#
# The reason of a skipped test is what the test printed: a check's line
# "SKIP: why" (tests/terminal/*.sh exit with 77 after it), or the message of
# a GoogleTest GTEST_SKIP, the lines after "...: Skipped".
#
# Usage: tools/run_tests.sh BUILD JOBS [CTEST ARGS...]
set -u
build=$1
jobs=$2
shift 2
results=$(cd "$build" && pwd)/Testing/results.xml
mkdir -p "${results%/*}"
rm -f "$results"

ctest --test-dir "$build" --output-on-failure -j "$jobs" --output-junit "$results" "$@"
status=$?

# The JUnit report of ctest: one <testcase ... status="notrun"> per skipped
# test, its output in <system-out>, escaped as XML.
[ -f "$results" ] && awk '
  function unescape(s) {
    gsub(/&lt;/, "<", s); gsub(/&gt;/, ">", s); gsub(/&quot;/, "\"", s)
    gsub(/&apos;/, "\047", s); gsub(/&#10;/, " ", s); gsub(/&amp;/, "\\&", s)
    return s
  }
  function flush() {
    if (name == "") return
    if (reason == "") reason = first != "" ? first : "(the test gave no reason)"
    line[++n] = "  " name ": " reason
    name = ""
  }
  /<testcase / {
    flush()
    if ($0 ~ /status="notrun"/) {
      name = $0
      sub(/.*<testcase name="/, "", name)
      sub(/".*/, "", name)
      name = unescape(name)
      reason = ""; first = ""; in_out = 0; gskip = 0
    }
    next
  }
  name == "" { next }
  {
    text = $0
    if (sub(/.*<system-out>/, "", text)) in_out = 1
    if (!in_out) next
    if (sub(/<\/system-out>.*/, "", text)) in_out = 0
    text = unescape(text)
    if (first == "" && text != "") first = text
    if (text ~ /^SKIP: /) { if (reason == "") reason = substr(text, 7); next }
    if (text ~ /: Skipped$/) { gskip = 1; next }
    if (gskip) {
      if (text == "" || text ~ /^\[  SKIPPED \]/) { gskip = 0; next }
      if (reason == "" || gskip == 2) reason = (gskip == 2 ? reason " " : "") text
      gskip = 2
    }
  }
  END {
    flush()
    if (n == 0) exit
    print ""
    print "Skipped, with the reason each gave:"
    for (i = 1; i <= n; i++) print line[i]
  }' "$results"
exit "$status"
