// Conversions between UTF-8 and the PC screen code page 437, and the one
// UTF-8 validator of vqt. Towards UTF-8 every byte becomes the glyph VORLIX
// shows for it, by the library's table (versecore/cp437.h): so a verse's
// bytes never reach a terminal or a fortune file as control bytes. Towards
// the code page glibc's iconv converts, transliterating ("“" becomes a plain
// double quote); a character with no form there, not even a transliterated
// one, is listed instead. When iconv cannot convert at all (no CP437
// converter installed), the conversion throws ConversionUnavailable, which
// vqt reports as an I/O error.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vqt {

struct Transliteration {
  std::string character;  // UTF-8: "Á"
  std::string shownAs;    // its code page stand-in: "A"
};

struct CodePageText {
  std::string bytes;                       // code page 437; "?" for a character listed below
  std::vector<std::string> untranslatable; // the UTF-8 characters with no code-page form
  std::vector<Transliteration> transliterated;  // characters shown by a stand-in, in order
};

class ConversionUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// `text` must be valid UTF-8. Throws ConversionUnavailable.
CodePageText utf8ToCodePage(std::string_view text);

// Each byte as its code page 437 glyph in UTF-8 (byte 0 as a blank).
std::string codePageToUtf8(std::string_view bytes);

// The length of the well-formed UTF-8 character that starts at `at` (1 for
// ASCII), or 0 where none starts: a stray continuation byte, a lead byte
// without its continuations, an overlong form, a surrogate or a code point
// beyond U+10FFFF.
std::size_t utf8CharacterLength(std::string_view text, std::size_t at);

// Whether `text` is well-formed UTF-8 and holds at least one multi-byte character.
bool isUtf8WithMultibyte(std::string_view text);

// Whether every character of well-formed UTF-8 `text` has an exact code
// page 437 form or is typographic punctuation with an ASCII stand-in
// (quotes, dashes, the ellipsis, special spaces): only then is a line taken
// for UTF-8. Bytes such as CD BB, "═╗" in the code page, decode to a Greek
// letter and are not. Throws ConversionUnavailable.
bool isPlainlyConvertible(std::string_view text);

}  // namespace vqt
