// shownText: bytes of a verse file made safe for a terminal. Every byte a
// terminal could take as a control (0 to 31, 127) or as part of a multi-byte
// character (128 to 255) is shown as its code page 437 glyph, as VORLIX
// shows it; verse bytes never reach the terminal as control sequences.
#pragma once

#include <string>
#include <string_view>

namespace vqt {

std::string shownText(std::string_view bytes);

}  // namespace vqt
