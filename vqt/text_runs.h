// Runs of plain text in a verse file's bytes: printable ASCII (0x20 to 0x7F),
// the bytes that neither end a line (CR, LF, byte 26) nor need a second look
// (tab, byte 0, control bytes, bytes of code page 437's upper half). The
// line followers of check skip such runs sixteen bytes at a time (eight
// where SSE2 is missing) and look at the other bytes one by one; most lines
// of a verse file are one run.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "versecore/text_input_file.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vqt {

// Whether `byte` is plain text in the sense above.
constexpr bool isPlainTextByte(unsigned char byte) { return byte >= 0x20 && byte < 0x80; }

// The length of the run of plain text at the start of `bytes` (`size` when
// all of them are).
inline std::size_t plainTextRun(const unsigned char* bytes, std::size_t size) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  std::size_t at = 0;
#if defined(__SSE2__)
  // As signed bytes, those from 0x80 are negative: one comparison finds
  // both kinds.
  const __m128i space = _mm_set1_epi8(0x20);
  for (; at + 16 <= size; at += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
    const int found = _mm_movemask_epi8(_mm_cmplt_epi8(block, space));
    if (found != 0) return at + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(found)));
  }
#endif
  for (; at + 8 <= size; at += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes + at, 8);
    // A byte below 0x20 borrows into its high bit; a byte from 0x80 has it
    // already. A borrow reaches only bytes after one that is found, so the
    // first byte found is exact.
    const std::uint64_t found = ((word - 0x20 * kOnes) | word) & kHighBits;
    if (found != 0) {
      if constexpr (std::endian::native == std::endian::little) return at + std::countr_zero(found) / 8;
      break;  // a big-endian word: the byte is found below, one at a time
    }
  }
  while (at < size && isPlainTextByte(bytes[at])) ++at;
  return at;
}

// The length of the run at the start of `bytes` that ends no line: up to
// the first CR, LF or byte 26 (`size` when there is none), plain text
// skipped a word at a time. `plain` is cleared when the run holds a byte
// that is not plain text.
inline std::size_t lineTextRun(const unsigned char* bytes, std::size_t size, bool& plain) {
  std::size_t at = 0;
  for (;;) {
    at += plainTextRun(bytes + at, size - at);
    if (at == size) return at;
    const unsigned char b = bytes[at];
    if (b == '\r' || b == '\n' || b == versecore::kEndOfDataByte) return at;
    plain = false;
    ++at;
  }
}

inline std::size_t lineTextRun(const unsigned char* bytes, std::size_t size) {
  bool plain = true;
  return lineTextRun(bytes, size, plain);
}

}  // namespace vqt
