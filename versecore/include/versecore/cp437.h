// The PC screen code page (code page 437) as Unicode: every byte 0 to 255 has
// a visible glyph (1 to 31 and 127 the smileys, suits, arrows and house; 128
// to 255 accented letters, Greek, box drawing and blocks). Byte 0 is a blank.
// A terminal that is sent these glyphs in UTF-8 never sees a control byte.
#pragma once

#include <string>

namespace versecore {

char32_t cp437CodePoint(unsigned char byte);

// Appends the UTF-8 form of `byte`'s glyph to `out`.
void appendCp437Utf8(std::string& out, unsigned char byte);

}  // namespace versecore
