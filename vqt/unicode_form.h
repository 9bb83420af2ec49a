// Unicode helpers for code page 437 text, by libunistring: normal form C; a
// character's base letters without its accents ("Á" gives "A", by normal
// form D), the stand-in of a letter the code page lacks, the same in every
// locale (glibc's own transliteration of accented letters depends on the
// locale); and one UTF-8 code point (its length by code_page.h's validator).
#pragma once

#include <string>
#include <string_view>

namespace vqt {

// Well-formed UTF-8 `text` in Unicode normal form C (a decomposed "é"
// becomes one character); the text as it came when memory runs out.
std::string toNormalFormC(std::string_view text);

// `text` in normal form D without its combining marks (U+0300 to U+036F).
std::string withoutAccents(std::string_view text);

// The code point whose UTF-8 sequence starts at `at` in `text`, and the
// sequence's length; a byte that starts no well-formed character stands for
// itself, one byte long. Past the end: 0, length 0.
struct CodePoint {
  char32_t value = 0;
  std::size_t length = 0;
};
CodePoint codePointAt(std::string_view text, std::size_t at);

}  // namespace vqt
