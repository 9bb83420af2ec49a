// Conversions between UTF-8 and the PC screen code page 437 with glibc's
// iconv. Towards the code page characters are transliterated ("“" becomes
// a plain double quote); a character with no form there, not even a
// transliterated one, is listed instead.
#pragma once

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

// `text` must be valid UTF-8.
CodePageText utf8ToCodePage(std::string_view text);

std::string codePageToUtf8(std::string_view bytes);

// Whether `text` is valid UTF-8 and holds at least one multi-byte sequence.
bool isUtf8WithMultibyte(std::string_view text);

}  // namespace vqt
