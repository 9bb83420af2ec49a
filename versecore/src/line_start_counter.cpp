#include "versecore/line_start_counter.h"

#include <algorithm>
#include <bit>

#include "word_masks.h"

#include "versecore/byte_reader.h"
#include "versecore/text_input_file.h"

namespace versecore {
namespace {

constexpr unsigned char kCr = '\r';
constexpr unsigned char kLf = '\n';

}  // namespace

bool LineStartCounter::available(WordScan scan) {
  switch (scan) {
    case WordScan::kPortable:
    case WordScan::kBest:
      return true;
    case WordScan::kSse2:
#if defined(VERSECORE_HAS_SSE2_WORDS)
      return true;
#else
      return false;
#endif
    case WordScan::kAvx2:
#if defined(VERSECORE_HAS_AVX2_WORDS)
      return Avx2Words::supported();
#else
      return false;
#endif
  }
  return false;
}

LineStartCounter::LineStartCounter(unsigned char first, WordScan scan)
    : first_(first),
      wordsAllowed_(first != kCr && first != kLf && first != 0 && first != kEndOfDataByte),
      scan_(scan) {
  if (scan_ == WordScan::kBest || !available(scan_)) {
    scan_ = available(WordScan::kAvx2)   ? WordScan::kAvx2
            : available(WordScan::kSse2) ? WordScan::kSse2
                                         : WordScan::kPortable;
  }
}

[[gnu::always_inline]] inline bool LineStartCounter::takeByte(unsigned char byte) {
  if (place_ == Place::kAfterCr) {
    place_ = Place::kLineStart;
    if (byte == kLf) return true;
  }
  if (place_ == Place::kLineStart) {
    place_ = Place::kInLine;
    length_ = 0;
    decided_ = false;
    afterLf_ = false;
  }
  if (byte == kCr && !afterLf_) {
    place_ = Place::kAfterCr;
    return true;
  }
  afterLf_ = byte == kLf;
  if (byte == 0) return true;
  if (length_ == kMaxTextLength) return false;
  ++length_;
  if (!decided_) {
    decided_ = true;
    if (byte == first_) ++count_;
  }
  return true;
}

template <class Words>
[[gnu::always_inline]] inline bool LineStartCounter::takeRegularWord(std::uint64_t cr, std::uint64_t lf, std::uint64_t first) {
  const bool afterCr = place_ == Place::kAfterCr;
  const bool inLine = place_ == Place::kInLine;
  if (inLine && afterLf_) return false;
  // Regular: every LF directly follows a CR, the one before the word included
  // when it ended a line.
  if ((lf & ~((cr << 1) | (afterCr ? 1 : 0))) != 0) return false;
  // The line in progress must not grow too long before its CR.
  if (inLine && length_ + static_cast<std::size_t>(std::countr_zero(cr)) > kMaxTextLength) return false;

  // Then no CR follows an LF of its own line, so every CR ends a line and
  // every LF belongs to a line end: a line begins after each CR that no LF
  // follows and after each LF, and the word's first byte is the first text
  // byte of a line unless the line in progress has one already (or it is an
  // LF of a line end, which is never `first`).
  std::uint64_t starts = ((cr | lf) << 1) & ~lf;
  if (!(inLine && decided_)) starts |= 1;
  count_ += static_cast<std::uint64_t>(Words::bitsIn(starts & first));

  const std::uint64_t ends = cr | lf;
  if (ends == 0) {
    length_ = (inLine ? length_ : 0) + kWordSize;
  } else {
    // The last CR or LF of the word, and the text bytes behind it.
    const std::size_t last = static_cast<std::size_t>(std::bit_width(ends)) - 1;
    if (last == kWordSize - 1) {
      place_ = (cr >> last) != 0 ? Place::kAfterCr : Place::kLineStart;
      return true;
    }
    length_ = kWordSize - 1 - last;
  }
  place_ = Place::kInLine;
  decided_ = true;
  afterLf_ = false;
  return true;
}

template <class Words>
[[gnu::always_inline]] inline LineStartCounter::Taken LineStartCounter::takeWords(
    std::span<const unsigned char> bytes) {
  const unsigned char* const data = bytes.data();
  const std::size_t size = bytes.size();
  std::size_t i = 0;
  while (i < size) {
    const std::size_t wordEnd = std::min(size, i + kWordSize);
    if (wordsAllowed_ && wordEnd - i == kWordSize) {
      const WordMasks masks = Words::masksOf(data + i, first_);
      if (!masks.zeroOrEnd && takeRegularWord<Words>(masks.cr, masks.lf, masks.wanted)) {
        i = wordEnd;
        continue;
      }
    }
    for (; i < wordEnd; ++i) {
      if (data[i] == kEndOfDataByte) return {i, Stop::kEndOfData};
      if (!takeByte(data[i])) return {i + 1, Stop::kLineTooLong};
    }
  }
  return {size, Stop::kNone};
}

// Each instruction set's own copy of the loop, so that the word masks and
// the bit counts are built inside a function compiled for that set.
LineStartCounter::Taken LineStartCounter::takeWithSse2(std::span<const unsigned char> bytes) {
#if defined(VERSECORE_HAS_SSE2_WORDS)
  return takeWords<Sse2Words>(bytes);
#else
  return takeWords<PortableWords>(bytes);
#endif
}

#if defined(VERSECORE_HAS_AVX2_WORDS)
VERSECORE_AVX2_TARGET LineStartCounter::Taken LineStartCounter::takeWithAvx2(std::span<const unsigned char> bytes) {
  return takeWords<Avx2Words>(bytes);
}
#else
LineStartCounter::Taken LineStartCounter::takeWithAvx2(std::span<const unsigned char> bytes) {
  return takeWords<PortableWords>(bytes);
}
#endif

LineStartCounter::Taken LineStartCounter::take(std::span<const unsigned char> bytes) {
  switch (scan_) {
    case WordScan::kAvx2: return takeWithAvx2(bytes);
    case WordScan::kSse2: return takeWithSse2(bytes);
    default: return takeWords<PortableWords>(bytes);
  }
}

}  // namespace versecore
