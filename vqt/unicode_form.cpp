/*
 * Wraps libunistring's u8_normalize for normal forms C and D. Strips combining diacritical marks
 * from decomposed text. Decodes one UTF-8 code point once the shared validator has measured its
 * length.
 */
#include "unicode_form.h"

#include <uninorm.h>

#include <cstdlib>
#include <memory>

#include "code_page.h"

namespace vqt {

namespace {

std::string normalized(uninorm_t form, std::string_view text) {
  if (text.empty()) return "";
  std::size_t length = 0;
  const auto* input = reinterpret_cast<const uint8_t*>(text.data());
  // With no result buffer, u8_normalize returns freshly allocated memory, so the unique_ptr
  // releases it with std::free. A null result returns the text unchanged.
  std::unique_ptr<uint8_t, decltype(&std::free)> result(u8_normalize(form, input, text.size(), nullptr, &length),
                                                        &std::free);
  if (!result) return std::string(text);
  return std::string(reinterpret_cast<const char*>(result.get()), length);
}

}  // namespace

std::string withoutAccents(std::string_view text) {
  const std::string decomposed = normalized(UNINORM_NFD, text);
  std::string out;
  for (std::size_t at = 0; at < decomposed.size(); ++at) {
    const auto lead = static_cast<unsigned char>(decomposed[at]);
    const unsigned char next = at + 1 < decomposed.size() ? static_cast<unsigned char>(decomposed[at + 1]) : 0;
    // U+0300 to U+036F are CC 80 to CD AF in UTF-8.
    if ((lead == 0xCC && next >= 0x80) || (lead == 0xCD && next >= 0x80 && next <= 0xAF)) {
      ++at;
      continue;
    }
    out += decomposed[at];
  }
  return out;
}

std::string toNormalFormC(std::string_view text) { return normalized(UNINORM_NFC, text); }

CodePoint codePointAt(std::string_view text, std::size_t at) {
  if (at >= text.size()) return {};
  const auto lead = static_cast<unsigned char>(text[at]);
  // The one validator says how long a well-formed character is.
  const std::size_t length = utf8CharacterLength(text, at);
  if (length <= 1) return {lead, 1};
  // The lead keeps its low 7 - length bits: for lead E2 of a 3-byte sequence, 0x7F >> 3 is 0x0F,
  // leaving 2; each continuation byte adds six bits.
  char32_t value = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) value = (value << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3F);
  return {value, length};
}

}  // namespace vqt
