#include "core/byte_reader.h"

#include <utility>

// Platform-specific (x86): with SSE2 the search for a run's end looks at 16
// bytes at a time; every other processor takes the plain loop below it.
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace versecore {
namespace {

// The first byte in [p, end) that is CR, LF, 0 or `stop`, or `end`.
const unsigned char* findLineByte(const unsigned char* p, const unsigned char* end, unsigned char stop) {
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i zero = _mm_setzero_si128();
  const __m128i other = _mm_set1_epi8(static_cast<char>(stop));
  for (; end - p >= 16; p += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)),
                                      _mm_or_si128(_mm_cmpeq_epi8(bytes, zero), _mm_cmpeq_epi8(bytes, other)));
    const int mask = _mm_movemask_epi8(hits);
    if (mask != 0) return p + __builtin_ctz(static_cast<unsigned>(mask));
  }
#endif
  for (; p != end; ++p) {
    const unsigned char c = *p;
    if (c == '\r' || c == '\n' || c == 0 || c == stop) break;
  }
  return p;
}

}  // namespace

ByteReader::ByteReader(std::unique_ptr<ByteSource> source)
    : source_(std::move(source)),
      kind_(source_->kind()),
      fetchSize_(kind_ == SourceKind::kDiskFile ? kInputBufferSize : 1) {}

int ByteReader::readByteSlowly() {
  if (!moreData_) return kEnd;
  if (position_ == count_ && !fetch()) return kEnd;
  const unsigned char byte = buffer_[position_];
  if (byte == kEndOfDataByte && kind_ == SourceKind::kDiskFile) {
    moreData_ = false;  // the 26 stays unread
    return kEnd;
  }
  ++position_;
  return byte;
}

std::span<const unsigned char> ByteReader::takeOrdinaryRun(std::size_t maxBytes) {
  if (!moreData_) return {};
  const unsigned char* const begin = buffer_.data() + position_;
  const std::size_t available = count_ - position_;
  const unsigned char* const end = begin + (maxBytes < available ? maxBytes : available);
  // On a device byte 26 is data: CR stands in as the extra stop byte.
  const unsigned char stop = kind_ == SourceKind::kDiskFile ? kEndOfDataByte : '\r';
  const unsigned char* const found = findLineByte(begin, end, stop);
  position_ = static_cast<std::uint16_t>(position_ + (found - begin));
  return {begin, found};
}

}  // namespace versecore
