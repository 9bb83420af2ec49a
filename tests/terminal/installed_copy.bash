# Checks of an installed copy of the programs, shared by the install check and
# the package check: the copy's vorlix shows a verse of the copy's verse file,
# its vortally counts that file, its vqt finds the file sound, its programs
# are stripped, and man renders its manual pages (plain or compressed)
# without a warning.
# Sourced; the including script defines fail MESSAGE and source_dir; VORLIX,
# when set, is the built vorlix (else the one in BUILD_DIR or source_dir/build).
source "$(dirname "${BASH_SOURCE[0]}")/banner.bash"

# check_installed_copy ROOT: ROOT holds bin/, share/vorlix/ and share/man/man1/.
check_installed_copy() {
  local root=$1 out status page banner
  out=$(mktemp)
  banner=$(first_banner_line "${VORLIX:-${BUILD_DIR:-$source_dir/build}/vorlix/vorlix}" "$source_dir/data")

  # vorlix on the installed verse file, output to a pipe, from another directory.
  local verses=$root/share/vorlix/VORQUOTE.VQT
  (cd / && "$root/bin/vorlix" "$root/share/vorlix" < /dev/null | cat > "$out"; exit "${PIPESTATUS[0]}")
  status=$?
  [ "$status" -eq 0 ] || fail "installed vorlix exited with status $status"
  [ -n "$banner" ] && [ "$(head -1 "$out")" = "$banner"$'\r' ] || fail "no banner: $(head -3 "$out" | cat -A)"
  # Lines 5 on are one whole verse of the installed file, line for line.
  awk 'BEGIN { RS = "\r\n" }
       FNR == NR { if (FNR > 4) shown = shown $0 "\n"; next }
       FNR > 4 { if (substr($0, 1, 1) == "@") { if (verse == shown && shown != "") found = 1; verse = "" }
                 else verse = verse $0 "\n" }
       END { exit !found }' "$out" "$verses" \
    || fail "the output is not the banner and a verse of the installed file:"$'\n'"$(cat -A "$out")"

  # vortally in the installed share directory.
  local count
  count=$(grep -c '^@' "$verses")
  (cd "$root/share/vorlix" && "$root/bin/vortally" < /dev/null | cat > "$out"; exit "${PIPESTATUS[0]}")
  status=$?
  [ "$status" -eq 0 ] || fail "installed vortally exited with status $status"
  [ "$count" -eq "$(sed -n '4{s/\r$//;p;q}' "$verses")" ] || fail "line 4 of the installed verse file is not its count $count"
  [ "$(cat "$out")" = "Total verses found in VORQUOTE.VQT are $count "$'\r' ] \
    || fail "installed vortally printed: $(cat -A "$out")"

  # vqt finds the installed verse file sound.
  (cd / && "$root/bin/vqt" check --strict "$root/share/vorlix" < /dev/null > "$out" 2>&1)
  status=$?
  [ "$status" -eq 0 ] && [ "$(cat "$out")" = "$count verses, line 4 says $count: ok" ] \
    || fail "installed vqt check: status $status, said: $(cat "$out")"

  local program
  for program in "$root"/bin/*; do
    [ -x "$program" ] || fail "${program#"$root"/} is not executable"
    if readelf -S "$program" | grep -Eq '\.(symtab|debug_info)'; then
      fail "${program#"$root"/} is not stripped"
    fi
  done

  # man renders the installed pages.
  if command -v man > /dev/null 2>&1; then
    local man_locale=C errors
    locale -a 2>/dev/null | grep -qix 'c\.utf-\?8' && man_locale=C.UTF-8
    for page in "$root"/share/man/man1/*.1*; do
      local name=${page##*/}
      name=${name%%.1*}
      errors=$(LC_ALL=$man_locale MANWIDTH=80 man --warnings -l "$page" 2>&1 > "$out")
      status=$?
      [ "$status" -eq 0 ] && [ -z "$errors" ] || fail "man -l ${page##*/}: status $status, said: $errors"
      grep -q "^NAME" "$out" && grep -q "$name - " "$out" || fail "man -l ${page##*/} rendered no NAME section"
    done
  else
    echo "NOTE: man is not installed; the installed pages were not rendered"
  fi
  rm -f "$out"
}
