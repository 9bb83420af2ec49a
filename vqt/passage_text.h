// The text of a passage as a reader sees it, made from the plain text a
// verse source gives (verse_source.h): without Strong's numbers that the
// plain text lets through ("<H7919>"), paragraph marks ("¶") and notes; with
// a blank where a note or a word boundary of the markup stood between two
// words (kJoinMark); with the module's own line breaks (poetry), each line
// with single blanks and none at its ends, and no empty line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "verse_source.h"

namespace vqt {

// The lines of one plain text, cleaned up as above (UTF-8 in, UTF-8 out).
std::vector<std::string> readableLines(std::string_view plain);

struct PassageText {
  std::vector<std::string> lines;         // empty when no verse of the passage has text
  std::vector<std::string> emptyVerses;   // "Acts 8:37": verses with no text, left out
};

// The verses of `passage` one after the other: on the same line, joined by a
// blank, unless a verse ends with a line break of the module (a verse of
// poetry), then on the next.
PassageText passageText(const Passage& passage);

}  // namespace vqt
