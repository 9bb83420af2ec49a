/*
 * Reads a ByteSource through a buffer: a disk file is fetched a whole buffer at a time, any other
 * source one byte per fetch. readByte refills the buffer when it is used up and reports the end
 * once a fetch gives nothing or a disk file reaches byte 26. takeOrdinaryRun hands out bytes
 * already buffered, never fetching.
 */
#include "versecore/byte_reader.h"

#include <utility>

namespace versecore {

ByteReader::ByteReader(std::unique_ptr<ByteSource> source)
    : source_(std::move(source)),
      kind_(source_->kind()),
      fetchSize_(kind_ == SourceKind::kDiskFile ? kInputBufferSize : 1) {}

int ByteReader::readByte() {
  if (!moreData_) return kEnd;
  if (position_ == count_) {
    const std::size_t fetched = source_->fetch(std::span<unsigned char>(buffer_.data(), fetchSize_));
    if (fetched == 0) {
      moreData_ = false;
      return kEnd;
    }
    count_ = static_cast<std::uint16_t>(fetched);
    position_ = 0;
  }
  const unsigned char byte = buffer_[position_++];
  // The 26 stays unread (position_ is stepped back onto it), and with moreData_ false every later
  // read reports the end.
  if (byte == kEndOfDataByte && kind_ == SourceKind::kDiskFile) {
    --position_;
    moreData_ = false;
    return kEnd;
  }
  return byte;
}

std::span<const unsigned char> ByteReader::takeOrdinaryRun(std::size_t maxBytes) {
  if (!moreData_) return {};
  const unsigned char* const begin = buffer_.data() + position_;
  const std::size_t available = count_ - position_;
  // The run is limited to what the buffer holds now, so it is empty when the buffer is used up.
  const unsigned char* const end = begin + (maxBytes < available ? maxBytes : available);
  const bool dataEndsAt26 = kind_ == SourceKind::kDiskFile;
  const unsigned char* p = begin;
  while (p != end) {
    const unsigned char c = *p;
    if (c == '\r' || c == '\n' || c == 0 || (c == kEndOfDataByte && dataEndsAt26)) break;
    ++p;
  }
  position_ = static_cast<std::uint16_t>(position_ + (p - begin));
  return {begin, p};
}

}  // namespace versecore
