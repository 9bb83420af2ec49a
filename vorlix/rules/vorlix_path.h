// The name VORLIX opens for its command tail: the tail taken (it ends at the
// first CR or NUL, blanks at its start are dropped, a to z upper-cased), a
// backslash put after it unless it ends in one, and VORQUOTE.VQT appended;
// no tail gives VORQUOTE.VQT alone. The library's input-file table (or
// versecore::openForInput) then opens that name by the verse file's name and
// device rules.
#pragma once

#include <string>
#include <string_view>

namespace vorlix {

// The command tail as the program sees it.
std::string takeCommandTail(std::string_view commandTail);

// The verse file's path for a taken command tail.
std::string composeVersePath(std::string_view pathPrefix);

// Both: the name VORLIX opens when it is given `commandTail`.
std::string versePathForTail(std::string_view commandTail);

}  // namespace vorlix
