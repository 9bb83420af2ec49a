/*
 * Builds a function that turns bytes into text, one locale glyph per byte, with all copies sharing
 * one glyph set.
 */
#include "versecore/host/locale_text.h"

#include <memory>

#include "host/locale_glyphs.h"

namespace versecore {

std::function<std::string(std::string_view)> localeTextConverter() {
  const auto glyphs = std::make_shared<const GlyphSet>(glyphsForLocale());
  return [glyphs](std::string_view bytes) {
    std::string text;
    for (const char c : bytes) text += (*glyphs)[static_cast<unsigned char>(c)];
    return text;
  };
}

}  // namespace versecore
