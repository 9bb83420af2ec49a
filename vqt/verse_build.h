// Building verse files: a verse from a text (wrapped at blanks to at most 79
// columns, then the reference line "  -- John 3:16" and the terminator "@"),
// a whole new file, and the lines of verses to append.
// Every line written ends with CR LF.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "verse_file_reading.h"

namespace vqt {

inline constexpr std::size_t kVerseColumns = 79;
inline constexpr std::string_view kLineEnd = "\r\n";
inline constexpr std::string_view kReferencePrefix = "  -- ";
inline constexpr int kDefaultColor = 14;

using VerseLines = std::vector<std::string>;

// `text` broken at blanks into lines of at most `width` bytes; none when a
// single word is wider.
std::optional<VerseLines> wrapWords(std::string_view text, std::size_t width = kVerseColumns);

// The lines of a quoted verse: its wrapped text and the reference line.
std::optional<VerseLines> quotedVerse(std::string_view text, std::string_view reference);

// A new verse file: signature, screen option, colour, count, then the verses
// each closed by "@".
std::string newVerseFile(std::string_view screenOption, int color, const std::vector<VerseLines>& verses);

// The lines of `verses`, each verse closed by "@".
std::string versesText(const std::vector<VerseLines>& verses);

}  // namespace vqt
