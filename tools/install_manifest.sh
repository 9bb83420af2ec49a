#!/usr/bin/env bash
# The list of installed files that `make install` leaves with each install,
# and what `make uninstall` does with it.
#
# Every install, a DESTDIR and PREFIX pair, keeps its list where it is:
# PREFIX/share/vorlix/installed-files (under DESTDIR), one absolute file
# name a line, without DESTDIR. So installs into several places live side by
# side, and `make uninstall` with the same DESTDIR and PREFIX removes exactly
# the files of that install, from any clean clone: it needs no build tree.
#
#   install_manifest.sh keep   BUILD DESTDIR PREFIX
#       after `cmake --install`: adds the files CMake just listed in
#       BUILD/install_manifest.txt to the install's list (a reinstall that
#       no longer installs a file still removes it on uninstall)
#   install_manifest.sh remove DESTDIR PREFIX
#       removes the files of the list, then the list itself, then vorlix's
#       own directories (those with a part named vorlix or vqt under PREFIX,
#       such as share/vorlix, its verse sets' directories, share/doc/vorlix
#       and share/vqt/locales.d)
#       once they are empty. A listed name outside PREFIX, or with . or ..
#       parts, is not removed (status 1). Says so when nothing is installed
#       there.
set -u

list_name=share/vorlix/installed-files

# A name without a trailing slash; / stays /.
trim() {
  local s=$1
  while [ "${s%/}" != "$s" ]; do s=${s%/}; done
  printf '%s' "${s:-/}"
}

action=${1:-}
case $action in
  keep)
    [ $# -eq 4 ] || { echo "usage: $0 keep BUILD DESTDIR PREFIX" >&2; exit 2; }
    build=$2 destdir=$(trim "$3") prefix=$(trim "$4")
    ;;
  remove)
    [ $# -eq 3 ] || { echo "usage: $0 remove DESTDIR PREFIX" >&2; exit 2; }
    destdir=$(trim "$2") prefix=$(trim "$3")
    ;;
  *)
    echo "usage: $0 keep BUILD DESTDIR PREFIX | remove DESTDIR PREFIX" >&2
    exit 2
    ;;
esac
[ "$destdir" = / ] && destdir=
[ "$prefix" = / ] && prefix=
root=$destdir$prefix
list=$root/$list_name
place="PREFIX=${prefix:-/}${destdir:+ DESTDIR=$destdir}"

# The name of an installed file under PREFIX: absolute, inside PREFIX, no
# empty, . or .. parts.
inside_prefix() {
  case $1 in
    "$prefix"/*) ;;
    *) return 1 ;;
  esac
  case $1/ in
    *//* | */./* | */../*) return 1 ;;
  esac
  return 0
}

case $action in
  keep)
    # CMake's manifest names the files without DESTDIR, and ends its last
    # line without a line end.
    new=$list.new
    {
      [ -f "$list" ] && grep -v '^#' "$list"
      while IFS= read -r f || [ -n "$f" ]; do
        [ -n "$f" ] || continue
        printf '%s\n' "$f"
      done < "$build/install_manifest.txt"
    } | sort -u > "$new.files" || exit 1
    {
      echo "# Files installed by \`make install $place\` of vorlix;"
      echo "# \`make uninstall\` with the same PREFIX and DESTDIR removes them and this list."
      cat "$new.files"
    } > "$new" && rm -f "$new.files" && mv "$new" "$list" || exit 1
    echo "installed files listed in $list"
    ;;
  remove)
    if [ ! -f "$list" ]; then
      if [ -e "$root/bin/vorlix" ] || [ -e "$root/share/vorlix" ]; then
        echo "vorlix is installed under ${root:-/}, but not by make install: there is no $list."
        echo "Nothing removed. (Installed as a Debian package? sudo apt remove vorlix)"
        exit 1
      fi
      echo "nothing to remove: nothing of vorlix is installed with $place (no $list)"
      exit 0
    fi
    status=0
    removed=0
    dirs=()
    while IFS= read -r f || [ -n "$f" ]; do
      case $f in '' | '#'*) continue ;; esac
      if ! inside_prefix "$f"; then
        echo "not removed: $f is not a file under ${prefix:-/}"
        status=1
        continue
      fi
      target=$destdir$f
      if [ -e "$target" ] || [ -L "$target" ]; then
        if rm -f "$target"; then
          echo "removed $target"
          removed=$((removed + 1))
        else
          status=1
          continue
        fi
      fi
      # vorlix's own directories on the way, the deepest first.
      d=${f%/*}
      while [ "$d" != "$prefix" ] && [ -n "$d" ]; do
        case ${d#"$prefix"}/ in */vorlix/* | */vqt/*) dirs+=("$d") ;; esac
        d=${d%/*}
      done
    done < "$list"
    if [ "$status" -ne 0 ]; then
      echo "$list is kept: make uninstall $place again once the above is sorted out"
      exit "$status"
    fi
    [ "$removed" -gt 0 ] || echo "the files installed with $place are gone already"
    rm -f "$list" && echo "removed $list" || exit 1
    dirs+=("$prefix/${list_name%/*}")
    # Deepest first: a directory goes once what it held has gone.
    printf '%s\n' "${dirs[@]}" | sort -u | awk '{ print length($0) "\t" $0 }' | sort -rn | cut -f2- |
      while IFS= read -r d; do
        [ -d "$destdir$d" ] && rmdir "$destdir$d" 2>/dev/null && echo "removed $destdir$d/"
      done
    exit 0
    ;;
esac
