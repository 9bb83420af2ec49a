// Converting between verse files and fortune's files (UTF-8 text, entries
// separated by a line holding only "%", as strfile reads them).
//
// Two escapes keep every line what it was:
// - verse to fortune: a verse line made of backslashes (none or more) and
//   then "%" gets one more backslash in front, so that no line of the export
//   is a lone "%"; import takes one backslash off such a line again.
// - fortune to verse: a fortune line whose first byte other than a blank is
//   "@" gets one more blank in front, so that it does not end the verse; on
//   export a verse line of one or more blanks and then "@" loses one blank.
// So an export imported again gives the same verses, and an import exported
// again gives the same entries.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace vqt {

// The entries of a fortune file; a "%" line ends an entry, and what follows
// the last one is an entry when it holds any line.
std::vector<std::vector<std::string>> readFortuneEntries(std::string_view text);

std::string fortuneLineToVerseLine(std::string_view line);
std::string verseLineToFortuneLine(std::string_view line);

// A fortune file is written an entry at a time: each line of a verse
// (already in UTF-8) as its fortune line, then "%" after the entry.
void writeFortuneLine(std::ostream& out, std::string_view verseLine);
void endFortuneEntry(std::ostream& out);

}  // namespace vqt
