// The forms of the code page's glyphs on a terminal: UTF-8, or one printable
// byte of the terminal's character set, or a one-column ASCII stand-in.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/glyph_set.h"

namespace {

using versecore::GlyphSet;

TEST(GlyphSet, OneCellEachAndNeverAControlByte) {
  // A character set with every character as one byte, its own UTF-8 form's
  // last byte: for the glyphs of 128 to 255 that is 0x80 to 0xBF, where 0x80
  // to 0x9F must not be used.
  const GlyphSet lastByte = GlyphSet::converted([](std::string_view utf8) -> std::optional<std::string> {
    return std::string(1, utf8.back());
  });
  const GlyphSet none = GlyphSet::converted([](std::string_view) -> std::optional<std::string> { return std::nullopt; });
  const GlyphSet twoBytes =
      GlyphSet::converted([](std::string_view) -> std::optional<std::string> { return std::string("\xA1\xA2"); });
  for (int byte = 0; byte < 256; ++byte) {
    for (const GlyphSet* set : {&lastByte, &none, &twoBytes}) {
      const std::string& form = (*set)[static_cast<unsigned char>(byte)];
      ASSERT_EQ(form.size(), 1u) << byte;
      const auto shown = static_cast<unsigned char>(form.front());
      EXPECT_TRUE(shown >= 0x20 && shown != 0x7F && !(shown >= 0x80 && shown <= 0x9F)) << byte << " as " << int(shown);
    }
    EXPECT_EQ(none[static_cast<unsigned char>(byte)][0], versecore::asciiStandIn(static_cast<unsigned char>(byte)));
  }
  struct Case {
    unsigned char byte;
    char standIn;
  };
  for (const Case& c : {Case{0x00, ' '}, Case{0x01, 'o'}, Case{'A', 'A'}, Case{0x7F, '^'}, Case{0x82, 'e'},
                        Case{0xC9, '+'}, Case{0xCD, '='}, Case{0xBA, '|'}, Case{0xDB, '#'}, Case{0xE1, 'B'},
                        Case{0xEC, '8'}, Case{0xFF, ' '}}) {
    EXPECT_EQ(versecore::asciiStandIn(c.byte), c.standIn) << int(c.byte);
  }
  // UTF-8: the code page's characters themselves.
  EXPECT_EQ(GlyphSet::utf8()[0xC9], "\u2554");
  EXPECT_EQ(GlyphSet::utf8()['A'], "A");
}

}  // namespace
