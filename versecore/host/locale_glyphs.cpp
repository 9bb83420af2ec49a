/*
 * Chooses glyph output for the terminal from the environment's LC_CTYPE character set without
 * touching the process locale. UTF-8 sets use UTF-8 glyphs directly. Other sets get a converter
 * that runs each glyph's UTF-8 text through iconv and gives none when that fails.
 */
#include "host/locale_glyphs.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <cstring>
#include <string>

namespace versecore {
namespace {

// The name of the character set of the environment's LC_CTYPE; that of the
// "C" locale when the environment names none that exists.
std::string environmentCodeset() {
  // newlocale with "" reads the environment into a separate locale object, leaving setlocale state
  // unchanged.
  locale_t environment = ::newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
  if (environment == static_cast<locale_t>(nullptr))
    environment = ::newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(nullptr));
  if (environment == static_cast<locale_t>(nullptr)) return "ANSI_X3.4-1968";
  // The result is copied into a string before freelocale, because nl_langinfo_l's result belongs
  // to the locale object.
  std::string codeset = ::nl_langinfo_l(CODESET, environment);
  ::freelocale(environment);
  return codeset;
}

bool isUtf8(const std::string& codeset) { return codeset == "UTF-8" || codeset == "utf8" || codeset == "UTF8"; }

}  // namespace

GlyphSet glyphsForLocale() {
  const std::string codeset = environmentCodeset();
  if (isUtf8(codeset)) return GlyphSet::utf8();
  const iconv_t converter = ::iconv_open(codeset.c_str(), "UTF-8");
  GlyphSet set = GlyphSet::converted([converter](std::string_view utf8) -> std::optional<std::string> {
    // A failed iconv_open leaves (iconv_t)-1, so every glyph then gives none.
    if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    ::iconv(converter, nullptr, nullptr, nullptr, nullptr);  // a fresh start for each glyph
    std::string in(utf8);
    char out[16];
    char* inPointer = in.data();
    std::size_t inLeft = in.size();
    char* outPointer = out;
    std::size_t outLeft = sizeof out;
    // A glyph counts only when all its input was taken. Output longer than sixteen bytes fails
    // with E2BIG and gives none.
    if (::iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0)
      return std::nullopt;
    // This flush writes any closing shift sequence a stateful set needs.
    if (::iconv(converter, nullptr, nullptr, &outPointer, &outLeft) == static_cast<std::size_t>(-1)) return std::nullopt;
    return std::string(out, static_cast<std::size_t>(outPointer - out));
  });
  if (converter != reinterpret_cast<iconv_t>(-1)) ::iconv_close(converter);
  return set;
}

}  // namespace versecore
