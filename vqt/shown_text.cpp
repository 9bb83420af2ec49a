/*
 * Passes bytes 32 to 126 through unchanged; every other byte becomes its code page 437 glyph,
 * appended as UTF-8.
 */
#include "shown_text.h"

#include "versecore/cp437.h"

namespace vqt {

std::string shownText(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte >= 127) {
      versecore::appendCp437Utf8(out, byte);
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace vqt
