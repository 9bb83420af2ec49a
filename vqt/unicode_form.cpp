#include "unicode_form.h"

#include <uninorm.h>

#include <cstdlib>
#include <memory>

namespace vqt {

namespace {

std::string normalized(uninorm_t form, std::string_view text) {
  if (text.empty()) return "";
  std::size_t length = 0;
  const auto* input = reinterpret_cast<const uint8_t*>(text.data());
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

CodePoint codePointAt(std::string_view text, std::size_t at) {
  if (at >= text.size()) return {};
  const auto lead = static_cast<unsigned char>(text[at]);
  const std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4                ? 4
                                                                           : 0;
  if (length <= 1 || at + length > text.size()) return {lead, 1};
  char32_t value = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[at + k]);
    if ((next & 0xC0) != 0x80) return {lead, 1};
    value = (value << 6) | (next & 0x3F);
  }
  return {value, length};
}

}  // namespace vqt
