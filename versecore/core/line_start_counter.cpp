#include "core/line_start_counter.h"

#include <algorithm>
#include <array>
#include <bit>

#include "core/byte_reader.h"
#include "core/word_masks.h"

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

// One byte under the line rules; false when it makes its line too long.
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

template <class Words, std::size_t kWords>
[[gnu::always_inline]] inline bool LineStartCounter::takeRegularWords(const unsigned char* bytes) {
  std::array<WordMasks, kWords> masks;
  bool zeroOrEnd = false;
  for (std::size_t w = 0; w < kWords; ++w) {
    masks[w] = Words::masksOf(bytes + w * kWordSize, first_);
    zeroOrEnd |= masks[w].zeroOrEnd;
  }
  const bool inLine = place_ == Place::kInLine;
  if (zeroOrEnd || (inLine && afterLf_)) return false;
  // Regular: every LF directly follows a CR, the one before these bytes
  // included when it ended a line.
  std::uint64_t lfAlone = 0;
  std::uint64_t crBefore = place_ == Place::kAfterCr ? 1 : 0;
  for (const WordMasks& word : masks) {
    lfAlone |= word.lf & ~((word.cr << 1) | crBefore);
    crBefore = word.cr >> 63;
  }
  if (lfAlone != 0) return false;
  // The line in progress must not grow too long before its CR.
  if (inLine) {
    std::size_t crAt = 0;
    for (std::size_t w = 0; w < kWords && masks[w].cr == 0; ++w) crAt += kWordSize;
    if (crAt < kWords * kWordSize) crAt += static_cast<std::size_t>(std::countr_zero(masks[crAt / kWordSize].cr));
    if (length_ + crAt > kMaxTextLength) return false;
  }

  // Then no CR follows an LF of its own line, so every CR ends a line and
  // every LF belongs to a line end: a line begins after each CR that no LF
  // follows and after each LF, and the first byte is the first text byte of
  // a line unless the line in progress has one already (or it is an LF of a
  // line end, which is never `first`).
  std::uint64_t endBefore = inLine && decided_ ? 0 : 1;
  std::size_t lastEnd = 0;  // one past the last CR or LF, 0 for none
  for (std::size_t w = 0; w < kWords; ++w) {
    const std::uint64_t ends = masks[w].cr | masks[w].lf;
    const std::uint64_t starts = ((ends << 1) | endBefore) & ~masks[w].lf;
    count_ += static_cast<std::uint64_t>(Words::bitsIn(starts & masks[w].wanted));
    endBefore = ends >> 63;
    if (ends != 0) lastEnd = w * kWordSize + static_cast<std::size_t>(std::bit_width(ends));
  }

  constexpr std::size_t kSize = kWords * kWordSize;
  if (lastEnd == 0) {
    length_ = (inLine ? length_ : 0) + kSize;
  } else if (lastEnd == kSize) {
    place_ = (masks[kWords - 1].cr >> 63) != 0 ? Place::kAfterCr : Place::kLineStart;
    return true;
  } else {
    length_ = kSize - lastEnd;
  }
  place_ = Place::kInLine;
  decided_ = true;
  afterLf_ = false;
  return true;
}

template <class Words>
[[gnu::always_inline]] inline LineStartCounter::Taken LineStartCounter::takeWords(
    std::span<const unsigned char> bytes) {
  // A whole block at once when it is regular, else word by word.
  constexpr std::size_t kWordsAtOnce = kInputBufferSize / kWordSize;
  const unsigned char* const data = bytes.data();
  const std::size_t size = bytes.size();
  std::size_t i = 0;
  while (i < size) {
    const std::size_t wordsLeft = wordsAllowed_ ? (size - i) / kWordSize : 0;
    if (wordsLeft >= kWordsAtOnce && takeRegularWords<Words, kWordsAtOnce>(data + i)) {
      i += kWordsAtOnce * kWordSize;
      continue;
    }
    const std::size_t wordEnd = std::min(size, i + kWordSize);
    if (wordsLeft >= 1 && takeRegularWords<Words, 1>(data + i)) {
      i = wordEnd;
      continue;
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
