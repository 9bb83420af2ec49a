// The glyph set for the terminal on standard output, chosen by the host's
// locale: the character set of LC_CTYPE as the environment names it (LC_ALL,
// LC_CTYPE, LANG). UTF-8 glyphs when that set is UTF-8; otherwise each glyph
// converted to the set with iconv, or its ASCII stand-in (see glyph_set.h).
// The locale is a fact about the terminal, not a setting of the program; the
// process's own locale is left as it is.
#pragma once

#include "core/glyph_set.h"

namespace versecore {

GlyphSet glyphsForLocale();

}  // namespace versecore
