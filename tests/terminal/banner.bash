# The banner's first line as the built VORLIX writes it to a pipe, for the
# checks that look for it on a screen or in an installed copy's output: the
# banner's one copy is the program's own (vorlix/rules), never a literal here.
# Sourced.

# first_banner_line VORLIX DIRECTORY: VORLIX run on the verse file in DIRECTORY.
first_banner_line() {
  "$1" "$2" < /dev/null | head -1 | tr -d '\r'
}
