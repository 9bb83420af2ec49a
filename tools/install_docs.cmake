# Run by `cmake --install` (install(CODE) in the top CMakeLists.txt): makes
# the copies of the manual pages and VORLIX.DOC that get installed, each
# naming the paths of this very install.
#
# The pages in docs/ name the installed files as the default prefix places
# them (/usr/local/bin, /usr/local/share/vorlix, ...). The prefix is known
# only now, at install time: `make install PREFIX=...` gives it to
# `cmake --install --prefix`, the Debian package configures /usr. So the
# copies made here, in DOCS_OUT, have every such path replaced by the path of
# this install, written as roff wants it in the pages (\e for a backslash,
# \- for a minus); the install rules after this one install the copies.
#
# In: DOCS_IN (docs/), DOCS_OUT (a directory of the build tree), DOC_FILES
# (the file names), and the install directories as configured, relative to
# the prefix or absolute: BINDIR, DATADIR, DOCDIR, MANDIR.
# CMAKE_INSTALL_PREFIX is the prefix of this install.

set(default_prefix /usr/local)

# The full path of an install directory.
function(full_path out dir)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${dir}" PARENT_SCOPE)
  else()
    string(REGEX REPLACE "/$" "" base "${prefix}")
    set(${out} "${base}/${dir}" PARENT_SCOPE)
  endif()
endfunction()

string(REGEX REPLACE "/+$" "" prefix "${CMAKE_INSTALL_PREFIX}")
if(prefix STREQUAL "")
  set(prefix /)
endif()
full_path(bindir "${BINDIR}")
full_path(datadir "${DATADIR}")
full_path(docdir "${DOCDIR}")
full_path(mandir "${MANDIR}")

# Longest first: the default paths and what this install makes of them.
set(defaults
  ${default_prefix}/share/doc/vorlix ${default_prefix}/share/vorlix
  ${default_prefix}/share/man ${default_prefix}/bin ${default_prefix})
set(installed "${docdir}" "${datadir}/vorlix" "${mandir}" "${bindir}" "${prefix}")

file(MAKE_DIRECTORY "${DOCS_OUT}")
foreach(name IN LISTS DOC_FILES)
  # file(READ) gives a CR LF line end as LF alone: VORLIX.DOC, a DOS text
  # file, gets its CR LF line ends back when written.
  file(READ "${DOCS_IN}/${name}" text)
  file(READ "${DOCS_IN}/${name}" bytes HEX)
  set(crlf FALSE)
  if(bytes MATCHES "^(..)*0d0a")
    set(crlf TRUE)
  endif()
  set(roff FALSE)
  if(name MATCHES "\\.[1-9]$")
    set(roff TRUE)
  endif()
  # Each default path becomes a marker first, so that a replacement that
  # holds another default path is never replaced again.
  set(index 0)
  foreach(path IN LISTS defaults)
    string(REPLACE "${path}" "@VORLIX_INSTALL_PATH_${index}@" text "${text}")
    math(EXPR index "${index} + 1")
  endforeach()
  set(index 0)
  foreach(path IN LISTS installed)
    if(roff)
      string(REPLACE "\\" "\\e" path "${path}")
      string(REPLACE "-" "\\-" path "${path}")
    endif()
    string(REPLACE "@VORLIX_INSTALL_PATH_${index}@" "${path}" text "${text}")
    math(EXPR index "${index} + 1")
  endforeach()
  if(crlf)
    string(REPLACE "\n" "\r\n" text "${text}")
  endif()
  file(WRITE "${DOCS_OUT}/${name}" "${text}")
endforeach()
