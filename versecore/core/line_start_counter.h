// LineStartCounter: counts the lines of a disk file's data whose first text
// byte is a given byte, from the data handed to it piece by piece, under the
// line rules of TextInputFile::readLine: a CR ends a line unless it directly
// follows an LF of that line, an LF right after a line-ending CR belongs to
// that line end, a run of LFs and one CR right after it stay in the line,
// byte 0 is dropped, and a line's text holds at most kMaxTextLength bytes.
// The data ends before its first byte 26. Stretches of 64 bytes without byte
// 0 in which every LF directly follows a line-ending CR are counted at once
// from bit masks, built with the widest vector instructions the processor
// has unless told otherwise; every other byte is taken one at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace versecore {

// How the masks of 64 bytes are built.
enum class WordScan {
  kPortable,  // plain C++
  kSse2,      // 16 bytes at a time
  kAvx2,      // 32 bytes at a time
  kBest,      // the widest the processor has
};

class LineStartCounter {
 public:
  enum class Stop {
    kNone,         // every byte was taken
    kEndOfData,    // stopped before a byte 26
    kLineTooLong,  // the last byte taken made its line too long
  };
  struct Taken {
    std::size_t bytes;
    Stop stop;
  };

  // Uses `scan` when the build and the processor have it, else the best.
  explicit LineStartCounter(unsigned char first, WordScan scan = WordScan::kBest);
  static bool available(WordScan scan);

  // Takes the next bytes of the data in order, up to a byte 26 (not taken)
  // or through the byte that makes a line longer than the limit.
  Taken take(std::span<const unsigned char> bytes);
  // Lines whose first text byte was `first`, counted when that byte is taken.
  std::uint64_t count() const { return count_; }

 private:
  // Where the next byte falls.
  enum class Place : std::uint8_t {
    kLineStart,  // it begins a line
    kAfterCr,    // it follows a line-ending CR: an LF belongs to that end
    kInLine,     // it continues the line in progress
  };

  // `take` with the word masks of one instruction set.
  template <class Words>
  Taken takeWords(std::span<const unsigned char> bytes);
  Taken takeWithSse2(std::span<const unsigned char> bytes);
  Taken takeWithAvx2(std::span<const unsigned char> bytes);
  // Takes kWords words of 64 bytes at once from the masks of their CRs, LFs
  // and `first` bytes when they are regular (no byte 0 or 26, every LF right
  // after a line-ending CR); false (nothing taken) otherwise.
  template <class Words, std::size_t kWords>
  bool takeRegularWords(const unsigned char* bytes);
  bool takeByte(unsigned char byte);

  unsigned char first_;
  bool wordsAllowed_;
  WordScan scan_;
  std::uint64_t count_ = 0;
  Place place_ = Place::kLineStart;
  std::size_t length_ = 0;  // text bytes of the line in progress
  bool decided_ = false;    // its first text byte has been taken
  bool afterLf_ = false;    // the byte before the next one is an LF of the line
};

}  // namespace versecore
