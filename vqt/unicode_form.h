// Unicode helpers for code page 437 text (normal form C is toNormalFormC of
// code_page.h): a character's base letters without its accents ("Á" gives
// "A", by libunistring's normal form D), the stand-in of a letter the code
// page lacks, the same in every locale (glibc's own transliteration of
// accented letters depends on the locale); and one UTF-8 code point.
#pragma once

#include <string>
#include <string_view>

namespace vqt {

// `text` in normal form D without its combining marks (U+0300 to U+036F).
std::string withoutAccents(std::string_view text);

// The code point whose UTF-8 sequence starts at `at` in `text`, and the
// sequence's length; a byte that starts no whole sequence stands for
// itself, one byte long. Past the end: 0, length 0.
struct CodePoint {
  char32_t value = 0;
  std::size_t length = 0;
};
CodePoint codePointAt(std::string_view text, std::size_t at);

}  // namespace vqt
