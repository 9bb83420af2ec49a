// Quoting from a Bible: the references a user wrote, looked up in a verse
// source, become verses of the verse file: the text cleaned up
// (passage_text.h), in normal form C, converted to code page 437 and
// wrapped at 79 columns line by line, then the reference line
// ("  -- Salmos 23:1 (RV1909)"). Every refusal and warning is worded here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "verse_build.h"
#include "verse_source.h"

namespace vqt {

struct QuoteRequest {
  BibleModule bible;
  bool defaultBible = true;  // the reference line names other Bibles
  std::string language;      // userLanguage()
  bool force = false;        // write "?" for characters with no code page form
};

struct Quotes {
  std::vector<VerseLines> verses;     // each: its lines, the reference line last
  std::vector<std::string> warnings;  // for standard error, one a line
  std::string refusal;                // not empty: nothing may be written
};

// The verses of `references` (several separated by ";"); stops at the first
// refusal.
Quotes quoteReferences(VerseSource& source, const QuoteRequest& request, std::string_view references);

}  // namespace vqt
