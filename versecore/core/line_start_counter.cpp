#include "core/line_start_counter.h"

#include <algorithm>

#include "core/byte_reader.h"
#include "core/line_start_lanes.h"

namespace versecore {
namespace {

constexpr unsigned char kCr = '\r';
constexpr unsigned char kLf = '\n';
// Stands for a text byte before a scan: neither CR nor LF.
constexpr unsigned char kTextBefore = ' ';

}  // namespace

bool LineStartCounter::available(LaneInstructions instructions) {
  switch (instructions) {
    case LaneInstructions::kPortable:
    case LaneInstructions::kBest:
      return true;
    case LaneInstructions::kSse2:
#if defined(VERSECORE_HAS_AVX_LANES)
      return true;
#else
      return false;
#endif
    case LaneInstructions::kAvx2:
#if defined(VERSECORE_HAS_AVX_LANES)
      return Avx2Lanes::supported();
#else
      return false;
#endif
    case LaneInstructions::kAvx512:
#if defined(VERSECORE_HAS_AVX_LANES)
      return Avx512Lanes::supported();
#else
      return false;
#endif
  }
  return false;
}

LineStartCounter::LineStartCounter(unsigned char first, LaneInstructions instructions)
    : first_(first), lanesAllowed_(first != kCr && first != kLf && first != 0 && first != kEndOfDataByte) {
  if (instructions == LaneInstructions::kBest || !available(instructions)) {
    instructions = available(LaneInstructions::kAvx512) ? LaneInstructions::kAvx512
                   : available(LaneInstructions::kAvx2) ? LaneInstructions::kAvx2
                   : available(LaneInstructions::kSse2) ? LaneInstructions::kSse2
                                                        : LaneInstructions::kPortable;
  }
  switch (instructions) {
    case LaneInstructions::kAvx512:
      take_ = &LineStartCounter::takeAvx512;
      takeFrom_ = &LineStartCounter::takeFromAvx512;
      break;
    case LaneInstructions::kAvx2:
      take_ = &LineStartCounter::takeAvx2;
      takeFrom_ = &LineStartCounter::takeFromAvx2;
      break;
    case LaneInstructions::kSse2:
      take_ = &LineStartCounter::takeSse2;
      takeFrom_ = &LineStartCounter::takeFromSse2;
      break;
    default:
      take_ = &LineStartCounter::takePortable;
      takeFrom_ = &LineStartCounter::takeFromPortable;
      break;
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

inline int LineStartCounter::byteBefore() const {
  switch (place_) {
    case Place::kLineStart: return kLf;
    case Place::kAfterCr: return kCr;
    case Place::kInLine: break;
  }
  // A line whose text has begun and that no LF of its own ends so far.
  return decided_ && !afterLf_ ? kTextBefore : kIrregular;
}

template <class Lanes, std::size_t kLanes>
[[gnu::always_inline]] inline bool LineStartCounter::takeRegularLanes(const unsigned char* bytes) {
  constexpr std::size_t kSize = kLanes * kLaneSize;
  const bool inLine = place_ == Place::kInLine;
  // Every line that ends in these bytes, and the one in progress after them,
  // holds at most the line in progress before them and all of them.
  if ((inLine ? length_ : 0) + kSize > kMaxTextLength) return false;
  const LaneScan scan = Lanes::template scan<kLanes>(bytes, static_cast<unsigned char>(before_), first_);
  if (!scan.regular) return false;
  count_ += scan.starts;
  // The last byte is a CR, an LF or text, and stands for what came before
  // the next bytes. The text after the last line end continues the line in
  // progress when there is no line end at all.
  const unsigned char last = bytes[kSize - 1];
  before_ = last;
  length_ = (scan.lastEnd == 0 && inLine ? length_ : 0) + kSize - scan.lastEnd;
  place_ = last == kCr ? Place::kAfterCr : last == kLf ? Place::kLineStart : Place::kInLine;
  decided_ = true;
  afterLf_ = false;
  return true;
}

template <class Lanes>
[[gnu::always_inline]] inline LineStartCounter::Taken LineStartCounter::takeLanes(
    std::span<const unsigned char> bytes) {
  const unsigned char* const data = bytes.data();
  const std::size_t size = bytes.size();
  // A block at once while the blocks are regular; after the first that is
  // not, lane by lane, and the bytes of an irregular lane one by one.
  bool blocks = true;
  // The usual case first, with as little as possible around it: one whole
  // regular block. A block found irregular here is not looked at again.
  if (size == kInputBufferSize && lanesAllowed_ && before_ != kIrregular) {
    if (takeRegularLanes<Lanes, kLanesPerBlock>(data)) return {size, Stop::kNone};
    blocks = false;
  }
  std::size_t i = 0;
  while (i < size) {
    if (lanesAllowed_ && before_ != kIrregular) {
      if (blocks && size - i >= kInputBufferSize) {
        if (takeRegularLanes<Lanes, kLanesPerBlock>(data + i)) {
          i += kInputBufferSize;
          continue;
        }
        blocks = false;
      }
      if (size - i >= kLaneSize && takeRegularLanes<Lanes, 1>(data + i)) {
        i += kLaneSize;
        continue;
      }
    }
    for (const std::size_t laneEnd = std::min(size, i + kLaneSize); i < laneEnd; ++i) {
      if (data[i] == kEndOfDataByte) {
        before_ = byteBefore();
        return {i, Stop::kEndOfData};
      }
      if (!takeByte(data[i])) {
        before_ = byteBefore();
        return {i + 1, Stop::kLineTooLong};
      }
    }
    before_ = byteBefore();
  }
  return {size, Stop::kNone};
}

template <class Lanes>
[[gnu::always_inline]] inline LineStartCounter::Stop LineStartCounter::takeFromLanes(ByteReader& reader) {
  ByteReader::Blocks blocks(reader);
  for (;;) {
    const std::span<const unsigned char> bytes = blocks.next();
    if (bytes.empty()) return Stop::kNone;
    const Taken taken = takeLanes<Lanes>(bytes);
    if (taken.stop != Stop::kNone) {
      blocks.stop(taken.bytes);
      return taken.stop;
    }
  }
}

LineStartCounter::Taken LineStartCounter::takePortable(std::span<const unsigned char> bytes) {
  return takeLanes<PortableLanes>(bytes);
}
LineStartCounter::Stop LineStartCounter::takeFromPortable(ByteReader& reader) {
  return takeFromLanes<PortableLanes>(reader);
}

// Each instruction set's own copy of the loop, so that the scans are built
// inside a function compiled for that set.
#if defined(VERSECORE_HAS_AVX_LANES)
LineStartCounter::Taken LineStartCounter::takeSse2(std::span<const unsigned char> bytes) {
  return takeLanes<Sse2Lanes>(bytes);
}
VERSECORE_AVX2_TARGET LineStartCounter::Taken LineStartCounter::takeAvx2(std::span<const unsigned char> bytes) {
  return takeLanes<Avx2Lanes>(bytes);
}
VERSECORE_AVX512_TARGET LineStartCounter::Taken LineStartCounter::takeAvx512(std::span<const unsigned char> bytes) {
  return takeLanes<Avx512Lanes>(bytes);
}
LineStartCounter::Stop LineStartCounter::takeFromSse2(ByteReader& reader) { return takeFromLanes<Sse2Lanes>(reader); }
VERSECORE_AVX2_TARGET LineStartCounter::Stop LineStartCounter::takeFromAvx2(ByteReader& reader) {
  return takeFromLanes<Avx2Lanes>(reader);
}
VERSECORE_AVX512_TARGET LineStartCounter::Stop LineStartCounter::takeFromAvx512(ByteReader& reader) {
  return takeFromLanes<Avx512Lanes>(reader);
}
#else
LineStartCounter::Taken LineStartCounter::takeSse2(std::span<const unsigned char> bytes) {
  return takeLanes<PortableLanes>(bytes);
}
LineStartCounter::Taken LineStartCounter::takeAvx2(std::span<const unsigned char> bytes) {
  return takeLanes<PortableLanes>(bytes);
}
LineStartCounter::Taken LineStartCounter::takeAvx512(std::span<const unsigned char> bytes) {
  return takeLanes<PortableLanes>(bytes);
}
LineStartCounter::Stop LineStartCounter::takeFromSse2(ByteReader& reader) { return takeFromLanes<PortableLanes>(reader); }
LineStartCounter::Stop LineStartCounter::takeFromAvx2(ByteReader& reader) { return takeFromLanes<PortableLanes>(reader); }
LineStartCounter::Stop LineStartCounter::takeFromAvx512(ByteReader& reader) { return takeFromLanes<PortableLanes>(reader); }
#endif

}  // namespace versecore
