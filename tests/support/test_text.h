// Texts for the tests' expectations: a piece repeated, and program output with
// the report's code address masked (the address depends on the build, its
// form does not).
#pragma once

#include <cstddef>
#include <regex>
#include <string>

namespace testsupport {

// `piece` `count` times over.
inline std::string repeated(const std::string& piece, std::size_t count) {
  std::string text;
  text.reserve(piece.size() * count);
  for (std::size_t i = 0; i < count; ++i) text += piece;
  return text;
}

// What maskAddress puts in place of a report's code address.
inline constexpr char kMaskedAddress[] = "SSSS:OOOO";

// `output` with every report address (" at address " and two groups of four
// upper-case hexadecimal digits) replaced by kMaskedAddress; an address of
// any other form stays and fails the comparison.
inline std::string maskAddress(const std::string& output) {
  static const std::regex address(" at address [0-9A-F]{4}:[0-9A-F]{4}");
  return std::regex_replace(output, address, std::string(" at address ") + kMaskedAddress);
}

}  // namespace testsupport
