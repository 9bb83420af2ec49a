#include "core/code_address.h"

#include <cstdint>
#include <cstdio>

// Platform-specific (GNU linker on Linux): the start of the executable's
// image, a symbol the linker places; the offset from it is the same on every
// run however the loader places the image.
extern "C" const char __executable_start;

namespace versecore {

CodeAddress codeAddressOf(const void* returnAddress) {
  const auto base = reinterpret_cast<std::uintptr_t>(&__executable_start);
  const auto where = reinterpret_cast<std::uintptr_t>(returnAddress);
  const auto offset = static_cast<std::uint32_t>(where - base);
  return CodeAddress{static_cast<std::uint16_t>(offset >> 16), static_cast<std::uint16_t>(offset & 0xFFFFu)};
}

std::string formatCodeAddress(CodeAddress address) {
  char text[10];
  std::snprintf(text, sizeof text, "%04X:%04X", static_cast<unsigned>(address.segment),
                static_cast<unsigned>(address.offset));
  return text;
}

}  // namespace versecore
