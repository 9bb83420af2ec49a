// The number that the text of a numeric field stands for. Blanks before it
// are skipped; "&H" + hexadecimal digits, "&O" or "&" + octal digits give a
// 16-bit value (32768 to 65535 wrap to negative); otherwise a decimal number
// with optional sign, one ".", exponent mark E or D and blanks anywhere inside,
// rounded to the nearest double, optionally followed by a type mark (%, &, !,
// #). Whatever follows the number is ignored; text without digits is 0.
#pragma once

#include <string_view>

namespace versecore {

// Raises 6 for a magnitude beyond the largest double or a hexadecimal or octal
// value above 65535, 13 for a type mark the number does not fit.
double parseNumber(std::string_view text);

}  // namespace versecore
