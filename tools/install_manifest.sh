#!/usr/bin/env bash
# The manifests of `make install` and what `make uninstall` does with them.
#
# Every place installed into, a DESTDIR and PREFIX pair, keeps its own
# manifest in BUILD/install-manifests/, so installs into several places live
# side by side and `make uninstall` with the same DESTDIR and PREFIX removes
# exactly the files of that install.
#
#   install_manifest.sh keep   BUILD DESTDIR PREFIX
#       after `cmake --install`: adds the files CMake just listed in
#       BUILD/install_manifest.txt to the manifest of that place (a
#       reinstall that drops a file still removes it on uninstall)
#   install_manifest.sh remove BUILD DESTDIR PREFIX
#       removes the files of the manifest of that place, then vorlix's own
#       directories (share/vorlix and those in it, share/doc/vorlix) once
#       they are empty, and
#       the manifest; says so when nothing was installed there
#
# The manifest lists the files without DESTDIR, as CMake writes them.
set -u

action=${1:-}
build=${2:-build}
destdir=${3:-}
prefix=${4:-/usr/local}
manifests=$build/install-manifests

# A file name for a place: % / and @ are escaped, DESTDIR@PREFIX.
escape() {
  local s=${1%/}
  s=${s//%/%25}
  s=${s//\//%2F}
  s=${s//@/%40}
  printf '%s' "$s"
}
unescape() {
  local s=${1//%2F//}
  s=${s//%40/@}
  printf '%s' "${s//%25/%}"
}
manifest=$manifests/$(escape "$destdir")@$(escape "$prefix").txt
place="PREFIX=$prefix${destdir:+ DESTDIR=$destdir}"

case $action in
  keep)
    mkdir -p "$manifests" || exit 1
    # CMake writes the last line of its manifest without a line end.
    { [ -f "$manifest" ] && cat "$manifest"; cat "$build/install_manifest.txt"; echo; } \
      | grep -v '^$' | sort -u > "$manifest.new" && mv "$manifest.new" "$manifest" || exit 1
    echo "manifest of this install ($place): $manifest"
    ;;
  remove)
    if [ ! -f "$manifest" ]; then
      echo "nothing to remove: nothing was installed from $build with $place"
      others=()
      for m in "$manifests"/*@*.txt; do
        [ -f "$m" ] || continue
        key=${m##*/}
        key=${key%.txt}
        dest=$(unescape "${key%%@*}")
        others+=("  make uninstall PREFIX=$(unescape "${key#*@}")${dest:+ DESTDIR=$dest}")
      done
      if [ ${#others[@]} -gt 0 ]; then
        echo "installs made from $build:"
        printf '%s\n' "${others[@]}"
      fi
      exit 0
    fi
    status=0
    removed=0
    while IFS= read -r f; do
      target=$destdir$f
      if [ -e "$target" ] || [ -L "$target" ]; then
        if rm -f "$target"; then
          echo "removed $target"
          removed=$((removed + 1))
        else
          status=1
        fi
      fi
      # vorlix's own directories (share/vorlix and those in it, such as
      # share/vorlix/WEB), from the file's up, as each becomes empty.
      dir=${target%/*}
      while case $dir in */vorlix | */vorlix/*) true ;; *) false ;; esac; do
        rmdir "$dir" 2>/dev/null && echo "removed $dir/" || break
        dir=${dir%/*}
      done
    done < "$manifest"
    if [ "$removed" -eq 0 ]; then
      echo "nothing to remove: the files installed with $place are gone already"
    fi
    [ "$status" -eq 0 ] && rm -f "$manifest"
    exit "$status"
    ;;
  *)
    echo "usage: $0 keep|remove BUILD DESTDIR PREFIX" >&2
    exit 2
    ;;
esac
