// GlyphSet: the bytes that show each glyph of the PC screen code page on one
// terminal, one cell each. A terminal whose character set is UTF-8 gets the
// glyphs' UTF-8 forms. Any other terminal gets a glyph in its own character
// set where that has the glyph as one printable byte, and otherwise a fixed
// one-column ASCII stand-in ("+" for box corners, "e" for "é", "#" for
// blocks), so that one glyph still takes one cell. No glyph is ever a byte 0
// to 31, 127 or 128 to 159, which a terminal would take for a control code
// (0x9B starts a control sequence on an 8-bit terminal).
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace versecore {

class GlyphSet {
 public:
  // A glyph's form in a terminal's character set, from its UTF-8 form; none
  // when the set has no such character.
  using Converter = std::function<std::optional<std::string>(std::string_view utf8)>;

  static GlyphSet utf8();
  static GlyphSet converted(const Converter& convert);

  const std::string& operator[](unsigned char byte) const { return forms_[byte]; }

 private:
  std::array<std::string, 256> forms_;
};

// The one-column ASCII stand-in of a glyph (the byte itself for 32 to 126).
char asciiStandIn(unsigned char byte);

}  // namespace versecore
