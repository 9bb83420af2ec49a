// Bible references as vqt takes them ("John 3:16", "Psalms 23:1-3",
// "Song of Solomon 2:1") and the King James text of one, asked of Debian's
// `bible` program (package bible-kjv). The book names are those of the
// shipped verse file; each comes with the abbreviation `bible -f` prints in
// front of a verse, which proves that the verse returned is the one asked
// for (`bible` quietly moves a chapter or verse out of range to the nearest
// one that exists, and reads an unknown name as some other book).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "process_runner.h"

namespace vqt {

struct BibleReference {
  std::string text;  // as written in the reference line: "Psalms 23:1-3"
  std::string book;
  int chapter = 0;
  int firstVerse = 0;
  int lastVerse = 0;
};

// The references in `words` (blank-separated words, a reference ending at
// its "chapter:verse" word); `error` names the first word that is not one.
bool parseReferences(const std::vector<std::string>& words, std::vector<BibleReference>& references, std::string& error);

inline constexpr std::string_view kBibleProgram = "bible";
inline constexpr std::string_view kBiblePackage = "bible-kjv";
inline constexpr std::string_view kBibleDataDirectory = "/usr/lib";

// The text of `reference` (its verses joined by single blanks), or none with
// `error` set to the reason it was refused.
std::optional<std::string> fetchVerseText(ProcessRunner& runner, const BibleReference& reference, std::string& error);

}  // namespace vqt
