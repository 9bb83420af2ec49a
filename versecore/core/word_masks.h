// Word masks: where the CRs, the LFs and a wanted byte lie in a word of 64
// bytes, one bit per byte (bit i for byte i), and whether a byte 0 or 26 is
// among them; with the count of set bits. One builder per instruction set:
// PortableWords everywhere, Sse2Words on every x86-64, Avx2Words only on a
// processor that reports AVX2 and POPCNT (its functions carry that target, so
// they may only be called from functions that carry it too).
//
// Platform-specific (x86): the SSE2 and AVX2 builders use the x86 vector
// intrinsics and exist only where the compiler targets x86; elsewhere only
// PortableWords is built and the line counter uses it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/byte_reader.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define VERSECORE_HAS_AVX2_WORDS 1
#endif

namespace versecore {

constexpr std::size_t kWordSize = 64;

struct WordMasks {
  std::uint64_t cr = 0;
  std::uint64_t lf = 0;
  std::uint64_t wanted = 0;
  bool zeroOrEnd = false;  // a byte 0 or 26 somewhere in the word
};

struct PortableWords {
  static WordMasks masksOf(const unsigned char* word, unsigned char wanted) {
    WordMasks masks;
    for (std::size_t i = 0; i < kWordSize; ++i) {
      const std::uint64_t bit = std::uint64_t{1} << i;
      if (word[i] == '\r') masks.cr |= bit;
      if (word[i] == '\n') masks.lf |= bit;
      if (word[i] == wanted) masks.wanted |= bit;
      if (word[i] == 0 || word[i] == kEndOfDataByte) masks.zeroOrEnd = true;
    }
    return masks;
  }
  // The masks counted hold few set bits (the lines begun in a word).
  static int bitsIn(std::uint64_t mask) {
    int bits = 0;
    for (; mask != 0; mask &= mask - 1) ++bits;
    return bits;
  }
};

#if defined(__SSE2__)
#define VERSECORE_HAS_SSE2_WORDS 1

struct Sse2Words {
  static WordMasks masksOf(const unsigned char* word, unsigned char wanted) {
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i want = _mm_set1_epi8(static_cast<char>(wanted));
    const __m128i zero = _mm_setzero_si128();
    const __m128i end = _mm_set1_epi8(static_cast<char>(kEndOfDataByte));
    WordMasks masks;
    __m128i special = zero;
    for (int part = 0; part < 4; ++part) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(word + 16 * part));
      masks.cr |= bitsOf(_mm_cmpeq_epi8(bytes, cr), 16 * part);
      masks.lf |= bitsOf(_mm_cmpeq_epi8(bytes, lf), 16 * part);
      masks.wanted |= bitsOf(_mm_cmpeq_epi8(bytes, want), 16 * part);
      special = _mm_or_si128(special, _mm_or_si128(_mm_cmpeq_epi8(bytes, zero), _mm_cmpeq_epi8(bytes, end)));
    }
    masks.zeroOrEnd = _mm_movemask_epi8(special) != 0;
    return masks;
  }
  static int bitsIn(std::uint64_t mask) { return PortableWords::bitsIn(mask); }

 private:
  static std::uint64_t bitsOf(__m128i equal, int shift) {
    return std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(equal))} << shift;
  }
};
#endif

#if defined(VERSECORE_HAS_AVX2_WORDS)
#define VERSECORE_AVX2_TARGET [[gnu::target("avx2,popcnt")]]

struct Avx2Words {
  VERSECORE_AVX2_TARGET static WordMasks masksOf(const unsigned char* word, unsigned char wanted) {
    const __m256i cr = _mm256_set1_epi8('\r');
    const __m256i lf = _mm256_set1_epi8('\n');
    const __m256i want = _mm256_set1_epi8(static_cast<char>(wanted));
    const __m256i zero = _mm256_setzero_si256();
    const __m256i end = _mm256_set1_epi8(static_cast<char>(kEndOfDataByte));
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(word));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(word + 32));
    const __m256i special =
        _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(low, zero), _mm256_cmpeq_epi8(low, end)),
                        _mm256_or_si256(_mm256_cmpeq_epi8(high, zero), _mm256_cmpeq_epi8(high, end)));
    WordMasks masks;
    masks.cr = bitsOf(_mm256_cmpeq_epi8(low, cr), _mm256_cmpeq_epi8(high, cr));
    masks.lf = bitsOf(_mm256_cmpeq_epi8(low, lf), _mm256_cmpeq_epi8(high, lf));
    masks.wanted = bitsOf(_mm256_cmpeq_epi8(low, want), _mm256_cmpeq_epi8(high, want));
    masks.zeroOrEnd = !_mm256_testz_si256(special, special);
    return masks;
  }
  VERSECORE_AVX2_TARGET static int bitsIn(std::uint64_t mask) { return __builtin_popcountll(mask); }
  static bool supported() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
  }

 private:
  VERSECORE_AVX2_TARGET static std::uint64_t bitsOf(__m256i low, __m256i high) {
    return std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(low))} |
           std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(high))} << 32;
  }
};
#endif

}  // namespace versecore
