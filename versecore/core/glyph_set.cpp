#include "core/glyph_set.h"

#include <string_view>

#include "versecore/cp437.h"

namespace versecore {
namespace {

// Stand-ins for the glyphs 0 to 31 (blank, faces, suits, bullets, signs,
// notes, pointers, arrows) and 128 to 255 (letters without their accents,
// currency, fractions, shades, box drawing, blocks, Greek, mathematics).
constexpr std::string_view kLowStandIns = " oov***.#o#mfdd*><|!PS_|^v><L-^v";
constexpr char kHouseStandIn = '^';
constexpr std::string_view kHighStandIns =
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--%%!<>"
    "###|++++++|+++++"
    "++++-++++++++=++"
    "+++++++++++#####"
    "aBGpSsutFTOd8fen"
    "=+><()/~o..vn2# ";
static_assert(kLowStandIns.size() == 32 && kHighStandIns.size() == 128);

// One byte that a terminal shows as a glyph, not a control code.
bool isPrintableByte(unsigned char byte) { return byte >= 0x20 && byte != 0x7F && (byte < 0x80 || byte >= 0xA0); }

}  // namespace

char asciiStandIn(unsigned char byte) {
  if (byte < 0x20) return kLowStandIns[byte];
  if (byte == 0x7F) return kHouseStandIn;
  if (byte >= 0x80) return kHighStandIns[byte - 0x80];
  return static_cast<char>(byte);
}

GlyphSet GlyphSet::utf8() {
  GlyphSet set;
  for (int byte = 0; byte < 256; ++byte) appendCp437Utf8(set.forms_[byte], static_cast<unsigned char>(byte));
  return set;
}

GlyphSet GlyphSet::converted(const Converter& convert) {
  GlyphSet set;
  for (int byte = 0; byte < 256; ++byte) {
    std::string utf8;
    appendCp437Utf8(utf8, static_cast<unsigned char>(byte));
    const std::optional<std::string> form = convert(utf8);
    if (form && form->size() == 1 && isPrintableByte(static_cast<unsigned char>(form->front())))
      set.forms_[byte] = *form;
    else
      set.forms_[byte] = std::string(1, asciiStandIn(static_cast<unsigned char>(byte)));
  }
  return set;
}

}  // namespace versecore
