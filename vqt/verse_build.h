// Building verse files: a verse from a text (wrapped at blanks to at most 79
// columns, then the reference line "  -- John 3:16" and the terminator "@"),
// a whole new file, the lines of verses to append, and line 4 set to a count.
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

// The text of the count field's line of `file` (read as `reading`), its
// blanks included, without its line end.
std::string_view countLineOf(std::string_view file, const VerseFileReading& reading);

// `file` (read as `reading`) with the text of its count field's line
// replaced by `count`; the line end stays.
std::string withDeclaredCount(std::string_view file, const VerseFileReading& reading, int count);

}  // namespace vqt
