// Line start lanes: a stretch of a disk file's data looked at as lanes of 32
// bytes, all at once. A scan tells whether the stretch is regular (no byte 0
// or 26, every LF directly after a CR), and for a regular stretch how many
// of its wanted bytes directly follow a CR or an LF and where its last CR or
// LF lies. In regular data every CR ends a line and every LF belongs to a
// line end, so the wanted bytes after a CR or an LF are exactly the lines
// that begin with the wanted byte. `before` stands for what came before the
// stretch: LF at a line start, CR right after a line-ending CR, any other
// byte inside a line whose text has begun.
//
// A scan runs right after each read, when little of it is left in the
// processor's caches and predictors: the AVX-512 scan of a whole block is
// unrolled, keeps as few instructions per 64 bytes as it can, and branches
// only when the last 128 bytes hold no line end. One scanner per instruction set:
// PortableLanes everywhere, Sse2Lanes on every x86-64,
// Avx2Lanes and Avx512Lanes only on a processor that reports them (their
// functions carry that target, so they may only be called from functions
// that carry it too).
//
// Platform-specific (x86): the SSE2, AVX2 and AVX-512 scanners use the x86
// vector intrinsics and exist only where the compiler targets x86; elsewhere
// only PortableLanes is built and the line counter uses it.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "core/byte_reader.h"

#if defined(__x86_64__)
#include <immintrin.h>
#define VERSECORE_HAS_AVX_LANES 1
#endif

namespace versecore {

constexpr std::size_t kLaneSize = 32;
// Each byte of a vector scan's counters counts at most one wanted byte per
// lane (two per lane for SSE2's halves): a block keeps them far below 255.
constexpr std::size_t kLanesPerBlock = kInputBufferSize / kLaneSize;

struct LaneScan {
  std::uint64_t starts;  // wanted bytes directly after a CR or an LF
  std::size_t lastEnd;   // one past the last CR or LF, 0 when there is none
  bool regular;          // no byte 0 or 26; every LF directly after a CR
};

struct PortableLanes {
  template <std::size_t kLanes>
  static LaneScan scan(const unsigned char* bytes, unsigned char before, unsigned char wanted) {
    LaneScan scan{0, 0, true};
    unsigned char previous = before;
    for (std::size_t i = 0; i < kLanes * kLaneSize; ++i) {
      const unsigned char byte = bytes[i];
      const bool afterCr = previous == '\r';
      scan.starts += static_cast<std::uint64_t>(byte == wanted && (afterCr || previous == '\n'));
      if (byte == 0 || byte == kEndOfDataByte || (byte == '\n' && !afterCr)) scan.regular = false;
      if (byte == '\r' || byte == '\n') scan.lastEnd = i + 1;
      previous = byte;
    }
    return scan;
  }
};

#if defined(VERSECORE_HAS_AVX_LANES)

// Each lane as two halves of 16 bytes.
struct Sse2Lanes {
  template <std::size_t kLanes>
  static LaneScan scan(const unsigned char* bytes, unsigned char before, unsigned char wanted) {
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i want = _mm_set1_epi8(static_cast<char>(wanted));
    const __m128i zero = _mm_setzero_si128();
    const __m128i end = _mm_set1_epi8(static_cast<char>(kEndOfDataByte));
    __m128i counts = zero;
    __m128i odd = zero;
    for (std::size_t half = 0; half < 2 * kLanes; ++half) {
      // Each byte beside the one before it: the first half shifts `before`
      // in, the others load from a byte earlier.
      const __m128i here = load(bytes + 16 * half);
      const __m128i previous =
          half == 0 ? _mm_or_si128(_mm_slli_si128(here, 1), _mm_cvtsi32_si128(before)) : load(bytes + 16 * half - 1);
      const __m128i previousCr = _mm_cmpeq_epi8(previous, cr);
      const __m128i previousEnd = _mm_or_si128(previousCr, _mm_cmpeq_epi8(previous, lf));
      counts = _mm_sub_epi8(counts, _mm_and_si128(_mm_cmpeq_epi8(here, want), previousEnd));
      odd = _mm_or_si128(odd, _mm_or_si128(_mm_andnot_si128(previousCr, _mm_cmpeq_epi8(here, lf)),
                                           _mm_or_si128(_mm_cmpeq_epi8(here, zero), _mm_cmpeq_epi8(here, end))));
    }
    const __m128i sums = _mm_sad_epu8(counts, zero);
    const auto starts = static_cast<std::uint64_t>(_mm_cvtsi128_si64(sums) + _mm_cvtsi128_si64(_mm_srli_si128(sums, 8)));
    return {starts, lastEnd(bytes, kLanes * kLaneSize), _mm_movemask_epi8(odd) == 0};
  }

 private:
  static std::size_t lastEnd(const unsigned char* bytes, std::size_t size) {
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; size > 0; size -= 16) {
      const __m128i here = load(bytes + size - 16);
      const auto ends = static_cast<std::uint16_t>(
          _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(here, cr), _mm_cmpeq_epi8(here, lf))));
      if (ends != 0) return size - static_cast<std::size_t>(std::countl_zero(ends));
    }
    return 0;
  }
  static __m128i load(const unsigned char* bytes) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)); }
};

#define VERSECORE_AVX2_TARGET [[gnu::target("avx2")]]

struct Avx2Lanes {
  template <std::size_t kLanes>
  VERSECORE_AVX2_TARGET static LaneScan scan(const unsigned char* bytes, unsigned char before, unsigned char wanted) {
    const __m256i cr = _mm256_set1_epi8('\r');
    const __m256i lf = _mm256_set1_epi8('\n');
    const __m256i want = _mm256_set1_epi8(static_cast<char>(wanted));
    const __m256i zero = _mm256_setzero_si256();
    const __m256i end = _mm256_set1_epi8(static_cast<char>(kEndOfDataByte));
    __m256i counts = zero;
    __m256i odd = zero;
    for (std::size_t lane = 0; lane < kLanes; ++lane) {
      // Each byte beside the one before it: the first lane shifts `before`
      // in, the others load from a byte earlier.
      const __m256i here = load(bytes + kLaneSize * lane);
      const __m256i previous =
          lane == 0 ? _mm256_alignr_epi8(here, _mm256_permute2x128_si256(_mm256_set1_epi8(static_cast<char>(before)), here, 0x21), 15)
                    : load(bytes + kLaneSize * lane - 1);
      const __m256i previousCr = _mm256_cmpeq_epi8(previous, cr);
      const __m256i previousEnd = _mm256_or_si256(previousCr, _mm256_cmpeq_epi8(previous, lf));
      counts = _mm256_sub_epi8(counts, _mm256_and_si256(_mm256_cmpeq_epi8(here, want), previousEnd));
      odd = _mm256_or_si256(odd,
                            _mm256_or_si256(_mm256_andnot_si256(previousCr, _mm256_cmpeq_epi8(here, lf)),
                                            _mm256_or_si256(_mm256_cmpeq_epi8(here, zero), _mm256_cmpeq_epi8(here, end))));
    }
    const __m256i sums = _mm256_sad_epu8(counts, zero);
    const __m128i pairs = _mm_add_epi64(_mm256_castsi256_si128(sums), _mm256_extracti128_si256(sums, 1));
    const auto starts = static_cast<std::uint64_t>(_mm_cvtsi128_si64(pairs) + _mm_extract_epi64(pairs, 1));
    return {starts, lastEnd(bytes, kLanes * kLaneSize), _mm256_testz_si256(odd, odd) != 0};
  }
  static bool supported() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
  }

 private:
  VERSECORE_AVX2_TARGET static std::size_t lastEnd(const unsigned char* bytes, std::size_t size) {
    const __m256i cr = _mm256_set1_epi8('\r');
    const __m256i lf = _mm256_set1_epi8('\n');
    for (; size > 0; size -= kLaneSize) {
      const __m256i here = load(bytes + size - kLaneSize);
      const auto ends = static_cast<std::uint32_t>(
          _mm256_movemask_epi8(_mm256_or_si256(_mm256_cmpeq_epi8(here, cr), _mm256_cmpeq_epi8(here, lf))));
      if (ends != 0) return size - static_cast<std::size_t>(std::countl_zero(ends));
    }
    return 0;
  }
  VERSECORE_AVX2_TARGET static __m256i load(const unsigned char* bytes) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes));
  }
};

#define VERSECORE_AVX512_TARGET [[gnu::target("avx512bw,avx512f,avx2,popcnt,bmi")]]

// Two lanes at a time as one 64-byte vector whose CRs, LFs and wanted bytes
// become bit masks; an odd lane goes to Avx2Lanes. Each word's masks are
// taken with the last bit of the word before shifted in, so the loop carries
// nothing but those two masks; the last line end is found from the masks of
// the last two words, and looked for again only when neither has one.
struct Avx512Lanes {
  template <std::size_t kLanes>
  VERSECORE_AVX512_TARGET static LaneScan scan(const unsigned char* bytes, unsigned char before, unsigned char wanted) {
    if constexpr (kLanes % 2 != 0) {
      return Avx2Lanes::scan<kLanes>(bytes, before, wanted);
    } else {
      constexpr std::size_t kWords = kLanes * kLaneSize / kWordSize;
      const __m512i cr = _mm512_set1_epi8('\r');
      const __m512i lf = _mm512_set1_epi8('\n');
      const __m512i want = _mm512_set1_epi8(static_cast<char>(wanted));
      const __m512i end = _mm512_set1_epi8(static_cast<char>(kEndOfDataByte));
      // The least of each byte and the byte xor 26: 0 only for a 0 or a 26.
      __m512i least = _mm512_set1_epi8(-1);
      // The masks of the word before: only their last bits count.
      std::uint64_t endsBefore = before == '\r' || before == '\n' ? std::uint64_t{1} << 63 : 0;
      std::uint64_t crsBefore = before == '\r' ? std::uint64_t{1} << 63 : 0;
      std::uint64_t lfAlone = 0;
      std::uint64_t starts = 0;
      std::uint64_t lastButOneEnds = 0;
#pragma GCC unroll 16
      for (std::size_t word = 0; word < kWords; ++word) {
        const __m512i here = _mm512_loadu_si512(bytes + kWordSize * word);
        const std::uint64_t crs = bitsOf(_mm512_cmpeq_epi8_mask(here, cr));
        const std::uint64_t lfs = bitsOf(_mm512_cmpeq_epi8_mask(here, lf));
        const std::uint64_t wanteds = bitsOf(_mm512_cmpeq_epi8_mask(here, want));
        least = _mm512_min_epu8(least, _mm512_min_epu8(here, _mm512_xor_si512(here, end)));
        const std::uint64_t ends = crs | lfs;
        starts += static_cast<std::uint64_t>(std::popcount(shiftedIn(ends, endsBefore) & wanteds));
        lfAlone |= lfs & ~shiftedIn(crs, crsBefore);
        if (word + 2 == kWords) lastButOneEnds = ends;
        endsBefore = ends;
        crsBefore = crs;
      }
      LaneScan scan{starts, lastEnd(bytes, kWords, endsBefore, lastButOneEnds), false};
      scan.regular = lfAlone == 0 && _mm512_test_epi8_mask(least, least) == ~std::uint64_t{0};
      return scan;
    }
  }
  static bool supported() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("bmi");
  }

 private:
  static constexpr std::size_t kWordSize = 64;

  // A mask moved to an integer register, where the rest is done: left to
  // itself the compiler sends masks back and forth between the two kinds of
  // register, and each move waits.
  VERSECORE_AVX512_TARGET static std::uint64_t bitsOf(__mmask64 mask) {
    std::uint64_t bits;
    asm("kmovq %1, %0" : "=r"(bits) : "k"(mask));
    return bits;
  }
  // (bits << 1) | (before >> 63): a word's mask with the last bit of the word
  // before shifted in, as one instruction (the compiler makes three of it).
  static std::uint64_t shiftedIn(std::uint64_t bits, std::uint64_t before) {
    asm("shldq $1, %1, %0" : "+r"(bits) : "r"(before));
    return bits;
  }
  // One past the last CR or LF of `words` words, 0 when there is none, from
  // the line end masks of the last word and the one before it.
  VERSECORE_AVX512_TARGET static std::size_t lastEnd(const unsigned char* bytes, std::size_t words,
                                                     std::uint64_t lastEnds, std::uint64_t lastButOneEnds) {
    if (lastEnds != 0) return kWordSize * (words - 1) + static_cast<std::size_t>(std::bit_width(lastEnds));
    if (lastButOneEnds != 0) return kWordSize * (words - 2) + static_cast<std::size_t>(std::bit_width(lastButOneEnds));
    for (std::size_t word = words < 2 ? 0 : words - 2; word-- > 0;) {
      const __m512i here = _mm512_loadu_si512(bytes + kWordSize * word);
      const std::uint64_t ends = bitsOf(_mm512_cmpeq_epi8_mask(here, _mm512_set1_epi8('\r')) |
                                        _mm512_cmpeq_epi8_mask(here, _mm512_set1_epi8('\n')));
      if (ends != 0) return kWordSize * word + static_cast<std::size_t>(std::bit_width(ends));
    }
    return 0;
  }
};

#endif

}  // namespace versecore
