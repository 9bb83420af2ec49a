#include "code_page.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "versecore/cp437.h"

#include "unicode_form.h"

namespace vqt {
namespace {

constexpr const char* kCodePage = "CP437";
constexpr const char* kCodePageTransliterating = "CP437//TRANSLIT";
constexpr const char* kUtf8 = "UTF-8";

class Converter {
 public:
  Converter(const char* to, const char* from) : handle_(::iconv_open(to, from)) {
    if (handle_ == reinterpret_cast<iconv_t>(-1)) {
      throw ConversionUnavailable(std::string("iconv cannot convert from ") + from + " to " + to);
    }
  }
  ~Converter() { ::iconv_close(handle_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // The whole of `input` converted; false when a character cannot be.
  bool convert(std::string_view input, std::string& output) {
    ::iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    output.clear();
    char buffer[256];
    while (inLeft > 0) {
      char* out = buffer;
      std::size_t outLeft = sizeof buffer;
      const std::size_t result = ::iconv(handle_, &in, &inLeft, &out, &outLeft);
      output.append(buffer, static_cast<std::size_t>(out - buffer));
      if (result == static_cast<std::size_t>(-1) && errno != E2BIG) return false;
    }
    return true;
  }

 private:
  iconv_t handle_;
};

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Quotes, dashes, the ellipsis and the special spaces of General
// Punctuation: what word processors put in place of ASCII.
bool isTypographicPunctuation(char32_t c) {
  return (c >= 0x2000 && c <= 0x200A) ||  // special spaces
         (c >= 0x2010 && c <= 0x2015) ||  // hyphens and dashes
         (c >= 0x2018 && c <= 0x201F) ||  // quotation marks
         c == 0x2026 || c == 0x2039 || c == 0x203A || c == 0x202F || c == 0x205F;
}

}  // namespace

std::size_t utf8CharacterLength(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  // The range the second byte must lie in: narrower after E0 (no overlong
  // form), ED (no surrogate), F0 (no overlong form) and F4 (nothing beyond
  // U+10FFFF).
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  if (byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (!isContinuation(byte(at + i))) return 0;
  }
  return length;
}

bool isUtf8WithMultibyte(std::string_view text) {
  bool multibyte = false;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = utf8CharacterLength(text, at);
    if (length == 0) return false;
    multibyte = multibyte || length > 1;
    at += length;
  }
  return multibyte;
}

bool isPlainlyConvertible(std::string_view text) {
  Converter exact(kCodePage, kUtf8);
  std::string converted;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = std::max<std::size_t>(1, utf8CharacterLength(text, at));
    const std::string_view character = text.substr(at, length);
    at += length;
    if (length == 1 || isTypographicPunctuation(codePointAt(character, 0).value)) continue;
    if (!exact.convert(character, converted)) return false;
  }
  return true;
}

CodePageText utf8ToCodePage(std::string_view text) {
  Converter exact(kCodePage, kUtf8);
  Converter transliterating(kCodePageTransliterating, kUtf8);
  CodePageText result;
  std::string converted;
  // One character at a time, so that each one with no form can be named.
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = std::max<std::size_t>(1, utf8CharacterLength(text, at));
    const std::string_view character = text.substr(at, length);
    at += length;
    std::string base;
    if (exact.convert(character, converted)) {
      result.bytes += converted;
    } else if (base = withoutAccents(character); base != character && exact.convert(base, converted)) {
      // A letter with an accent the code page lacks: the letter alone ("Á" as "A").
      result.bytes += converted;
      result.transliterated.push_back({std::string(character), converted});
    } else if (transliterating.convert(character, converted) && !converted.empty() && converted != "?") {
      result.bytes += converted;
      result.transliterated.push_back({std::string(character), converted});
    } else {
      result.bytes += '?';
      result.untranslatable.emplace_back(character);
    }
  }
  return result;
}

std::string codePageToUtf8(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) versecore::appendCp437Utf8(out, static_cast<unsigned char>(c));
  return out;
}

}  // namespace vqt
