// ByteDigest: a 64-bit digest of a stream of bytes and their number, the
// same whatever pieces the bytes come in. An edit takes one of the bytes it
// writes and one of the bytes it reads back, so that a file that reads back
// otherwise than it was written is never committed, without holding either.
// It tells bytes apart; it is no defence against someone choosing them.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>

namespace vqt {

class ByteDigest {
 public:
  void add(std::span<const unsigned char> bytes) {
    std::size_t at = 0;
    size_ += bytes.size();
    // Bytes that complete the word in hand, then whole words, then the rest.
    while (held_ != 0 && at < bytes.size()) take(bytes[at++]);
    for (; held_ == 0 && at + 8 <= bytes.size(); at += 8) {
      std::uint64_t word;
      std::memcpy(&word, bytes.data() + at, 8);
      mix(word);
    }
    while (at < bytes.size()) take(bytes[at++]);
  }

  bool operator==(const ByteDigest& other) const {
    return size_ == other.size_ && state_ == other.state_ && word_ == other.word_ && held_ == other.held_;
  }
  std::uint64_t size() const { return size_; }

 private:
  // Words are taken in the host's byte order: both digests compared are
  // made on the same host.
  void take(unsigned char byte) {
    std::memcpy(reinterpret_cast<unsigned char*>(&word_) + held_, &byte, 1);
    if (++held_ == 8) {
      mix(word_);
      word_ = 0;
      held_ = 0;
    }
  }
  void mix(std::uint64_t word) { state_ = std::rotl((state_ ^ word) * 0x9E3779B97F4A7C15u, 31); }

  std::uint64_t state_ = 0x243F6A8885A308D3u;
  std::uint64_t word_ = 0;
  std::size_t held_ = 0;
  std::uint64_t size_ = 0;
};

}  // namespace vqt
