// KeyPress: the bytes one key press sends, read one at a time, so that the
// key prompt takes the key it waits for and never a byte typed after it. A
// byte below 0x80 is a key, except ESC; ESC [ (or the single byte CSI, 0x9B,
// where the caller lets it start a sequence) opens a sequence that ends with
// a byte from 0x40 to 0x7E; ESC O takes one byte more (the keypad's form);
// ESC and any other byte is Alt and that key; a UTF-8 lead byte takes its
// continuation bytes. The caller reads the bytes after the first only while
// they come within a short bound: ESC alone is the Escape key.
#pragma once

#include <string_view>

namespace versecore {

// Whether `bytes` (the first byte of a key and those after it, as read) hold
// the whole key. `csiOpensSequence`: 0x9B starts a sequence (a terminal's
// 8-bit answer may be on its way).
bool keyPressComplete(std::string_view bytes, bool csiOpensSequence);

}  // namespace versecore
