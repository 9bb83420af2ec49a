// ByteReader: the buffered byte level under a text input file. It asks its
// source for kInputBufferSize bytes at a time (one byte at a time from a
// device), delivers them one by one with a single byte of look-ahead that can
// be given back, and stops for good at the end of the data: the source's end
// or, on a disk file, the first byte 26, which stays unread. Lines are built
// from runs of ordinary bytes taken straight out of the buffer, never more
// than the longest text a line or field may hold (kMaxTextLength, the limit
// the text input file and the line counter hold every line to). The
// end-of-data byte is one of the verse file's constants (text_input_file.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "versecore/ports/byte_source.h"
#include "versecore/text_input_file.h"  // kEndOfDataByte, kMaxTextLength

namespace versecore {

// Bytes asked of the file system per fetch.
constexpr std::size_t kInputBufferSize = 512;

class ByteReader {
 public:
  static constexpr int kEnd = -1;

  explicit ByteReader(std::unique_ptr<ByteSource> source);

  // The next byte (0 to 255), or kEnd when the end of the data is met.
  int readByte() {
    if (position_ == count_ || buffer_[position_] == kEndOfDataByte) return readByteSlowly();
    return buffer_[position_++];
  }
  // Gives back the byte that readByte has just delivered.
  void unreadByte() { --position_; }
  // Takes up to `maxBytes` bytes that are neither CR, LF, 0 nor (on a disk
  // file) 26, as far as they follow in the buffer; never fetches.
  std::span<const unsigned char> takeOrdinaryRun(std::size_t maxBytes);
  // The fetched bytes that have not been delivered yet; never fetches.
  std::span<const unsigned char> bufferedBytes() const {
    return {buffer_.data() + position_, static_cast<std::size_t>(count_ - position_)};
  }
  // The bytes not delivered yet, then each block fetched after them, handed
  // out whole to a loop that looks at every byte (the line counter). The
  // reader's own counts are brought up to date once, when the loop stops or
  // the data ends, not for every block. While it is in use the reader is not
  // used otherwise.
  class Blocks;

  SourceKind kind() const { return kind_; }
  // Bytes delivered (or skipped) so far: the offset of the next byte to
  // deliver, counted from the start of the source.
  std::uint64_t offset() const { return fetchedBefore_ + position_; }
  bool hasMoreData() const { return moreData_; }
  // Releases the source; reads must not follow.
  void release() { source_.reset(); }
  bool isOpen() const { return source_ != nullptr; }

 private:
  int readByteSlowly();
  // Fetches the next block into the buffer, all of whose bytes have been
  // delivered; false, with moreData cleared, when the source has no more.
  bool fetch() {
    const std::size_t fetched = source_->fetch(std::span<unsigned char>(buffer_.data(), fetchSize_));
    if (fetched == 0) {
      moreData_ = false;
      return false;
    }
    fetchedBefore_ += count_;
    count_ = static_cast<std::uint16_t>(fetched);
    position_ = 0;
    return true;
  }

  std::unique_ptr<ByteSource> source_;
  SourceKind kind_;
  std::size_t fetchSize_;
  // Aligned to a cache line: the file system copies into it faster.
  alignas(64) std::array<unsigned char, kInputBufferSize> buffer_{};
  std::uint64_t fetchedBefore_ = 0;  // bytes of the fetches before the one in the buffer
  std::uint16_t count_ = 0;
  std::uint16_t position_ = 0;
  bool moreData_ = true;
};

class ByteReader::Blocks {
 public:
  explicit Blocks(ByteReader& reader)
      : reader_(reader), fetchedBefore_(reader.fetchedBefore_), count_(reader.count_), start_(reader.position_) {}

  // The next bytes; empty once the end of the data has been met. A 26 among
  // them is not looked for: the caller stops before it.
  std::span<const unsigned char> next() {
    ByteReader& reader = reader_;
    if (first_) {
      first_ = false;
      if (!reader.moreData_) return {};
      if (start_ != count_) return {reader.buffer_.data() + start_, count_ - start_};
    }
    std::size_t fetched = 0;
    try {
      fetched = reader.source_->fetch(std::span<unsigned char>(reader.buffer_.data(), reader.fetchSize_));
    } catch (...) {
      // A failed fetch leaves the reader as it stood after the bytes taken.
      settle(count_);
      throw;
    }
    if (fetched == 0) {
      reader.moreData_ = false;
      settle(count_);
      return {};
    }
    fetchedBefore_ += count_;
    count_ = fetched;
    start_ = 0;
    return {reader.buffer_.data(), fetched};
  }
  // Delivers the first `count` of the bytes next handed out last, as that
  // many readByte calls would, and ends the loop; none of them may be a 26
  // of a disk file.
  void stop(std::size_t count) { settle(start_ + count); }

 private:
  void settle(std::size_t position) {
    reader_.fetchedBefore_ = fetchedBefore_;
    reader_.count_ = static_cast<std::uint16_t>(count_);
    reader_.position_ = static_cast<std::uint16_t>(position);
  }

  ByteReader& reader_;
  std::uint64_t fetchedBefore_;  // bytes of the fetches before the one in the buffer
  std::size_t count_;            // bytes in the buffer
  std::size_t start_;            // where in the buffer the bytes handed out last begin
  bool first_ = true;
};

}  // namespace versecore
