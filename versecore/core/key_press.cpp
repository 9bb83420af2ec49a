#include "core/key_press.h"

#include <cstddef>

namespace versecore {
namespace {

constexpr unsigned char kEscape = 0x1b;
constexpr unsigned char kCsi = 0x9B;
// No key sends more; a terminal's answer may run to a few hundred bytes.
constexpr std::size_t kLongestSequence = 512;

bool isInnerByte(unsigned char b) { return b >= 0x20 && b <= 0x3F; }

// The bytes of a CSI sequence after its introducer: complete at its final
// byte, or at any byte that cannot be inside one.
bool sequenceComplete(std::string_view rest) {
  // The Linux console's F1 to F5 are ESC [ [ and a letter.
  if (rest.empty() || rest == "[") return false;
  const auto last = static_cast<unsigned char>(rest.back());
  return !isInnerByte(last) || rest.size() >= kLongestSequence;
}

std::size_t utf8Length(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 1;
}

}  // namespace

bool keyPressComplete(std::string_view bytes, bool csiOpensSequence) {
  if (bytes.empty()) return false;
  const auto first = static_cast<unsigned char>(bytes[0]);
  if (first == kEscape) {
    if (bytes.size() == 1) return false;
    const char second = bytes[1];
    if (second == '[') return sequenceComplete(bytes.substr(2));
    if (second == 'O') return bytes.size() >= 3;
    return true;  // Alt and a key
  }
  if (first == kCsi && csiOpensSequence) return sequenceComplete(bytes.substr(1));
  const std::size_t length = utf8Length(first);
  if (bytes.size() >= length) return true;
  // A byte that cannot go on the character ends it.
  return (static_cast<unsigned char>(bytes.back()) & 0xC0) != 0x80 && bytes.size() > 1;
}

}  // namespace versecore
