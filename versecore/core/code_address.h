// Code addresses for the unhandled-error report: a return address inside the
// executable turned into a segment:offset pair that is the same on every run
// of the same binary (the offset from the executable's load address, which
// the GNU linker names: platform-specific, see code_address.cpp).
#pragma once

#include <string>

#include "versecore/run_error.h"

namespace versecore {

CodeAddress codeAddressOf(const void* returnAddress);

// "SSSS:OOOO", upper-case hexadecimal with leading zeros.
std::string formatCodeAddress(CodeAddress address);

}  // namespace versecore
