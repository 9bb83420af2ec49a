// Building verse files: a verse from a text (wrapped at blanks to at most 79
// columns, then the reference line "  -- John 3:16" and the terminator "@"),
// a whole new file, verses appended to a file, and line 4 set to a count.
// Every line written ends with CR LF.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// `file` with `verses` appended after its last line (before a final byte 26)
// and line 4 set to `count`.
std::string appendVerses(std::string_view file, const std::vector<VerseLines>& verses, int count);

// `file` with the text of line 4 replaced by `count`.
std::string withDeclaredCount(std::string_view file, int count);

}  // namespace vqt
