// Verse bytes as text for the user's terminal or log: each byte of the PC
// screen code page becomes the glyph VORLIX shows for it, written in the
// character set of the environment's locale (LC_ALL, LC_CTYPE, LANG): its
// UTF-8 form, the one byte of an 8-bit set, or a one-column ASCII stand-in.
// No byte ever comes out as a control code. For programs that print verses
// as plain text rather than through the text screen.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace versecore {

// Reads the locale once and returns the conversion for it.
std::function<std::string(std::string_view codePageBytes)> localeTextConverter();

}  // namespace versecore
