// LineStartCounter: counts the lines of a disk file's data whose first text
// byte is a given byte, from the data handed to it piece by piece, under the
// line rules of TextInputFile::readLine: a CR ends a line unless it directly
// follows an LF of that line, an LF right after a line-ending CR belongs to
// that line end, a run of LFs and one CR right after it stay in the line,
// byte 0 is dropped, and a line's text holds at most kMaxTextLength bytes.
// The data ends before its first byte 26. Regular stretches (lanes of 32
// bytes without byte 0 or 26 in which every LF directly follows a CR, met
// where no LF of a line is pending) are counted at once, a block of 512
// bytes at a time, with the widest vector instructions the processor has
// unless told otherwise (line_start_lanes.h); every other byte is taken one
// at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace versecore {

class ByteReader;

// The instructions a counter looks at lanes with.
enum class LaneInstructions {
  kPortable,  // plain C++
  kSse2,      // 16 bytes at a time
  kAvx2,      // 32 bytes at a time
  kAvx512,    // 64 bytes at a time, into bit masks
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

  // Uses `instructions` when the build and the processor have them, else the best.
  explicit LineStartCounter(unsigned char first, LaneInstructions instructions = LaneInstructions::kBest);
  static bool available(LaneInstructions instructions);

  // Takes the next bytes of the data in order, up to a byte 26 (not taken)
  // or through the byte that makes a line longer than the limit.
  Taken take(std::span<const unsigned char> bytes) { return (this->*take_)(bytes); }
  // Takes what `reader` holds and each block it fetches after that, as take
  // would, until the data ends or the counter stops, and delivers in it the
  // bytes taken. Why it stopped: kNone at the end of the reader's data.
  Stop takeFrom(ByteReader& reader) { return (this->*takeFrom_)(reader); }
  // Lines whose first text byte was `first`, counted when that byte is taken.
  std::uint64_t count() const { return count_; }

 private:
  // Where the next byte falls.
  enum class Place : std::uint8_t {
    kLineStart,  // it begins a line
    kAfterCr,    // it follows a line-ending CR: an LF belongs to that end
    kInLine,     // it continues the line in progress
  };
  static constexpr int kIrregular = -1;

  // `take` with the lanes of one instruction set, chosen once.
  template <class Lanes>
  Taken takeLanes(std::span<const unsigned char> bytes);
  Taken takePortable(std::span<const unsigned char> bytes);
  Taken takeSse2(std::span<const unsigned char> bytes);
  Taken takeAvx2(std::span<const unsigned char> bytes);
  Taken takeAvx512(std::span<const unsigned char> bytes);
  // takeFrom with the lanes of one instruction set: the loop over the blocks
  // sits in the function compiled for that set, so a block costs no call.
  template <class Lanes>
  Stop takeFromLanes(ByteReader& reader);
  Stop takeFromPortable(ByteReader& reader);
  Stop takeFromSse2(ByteReader& reader);
  Stop takeFromAvx2(ByteReader& reader);
  Stop takeFromAvx512(ByteReader& reader);
  // Takes kLanes lanes at once when they are regular and no line can grow
  // too long in them; false (nothing taken) otherwise.
  template <class Lanes, std::size_t kLanes>
  bool takeRegularLanes(const unsigned char* bytes);
  bool takeByte(unsigned char byte);
  // What came before the next byte as a scan takes it, from the line state.
  int byteBefore() const;

  unsigned char first_;
  bool lanesAllowed_;
  Taken (LineStartCounter::*take_)(std::span<const unsigned char>);
  Stop (LineStartCounter::*takeFrom_)(ByteReader&);
  std::uint64_t count_ = 0;
  Place place_ = Place::kLineStart;
  std::size_t length_ = 0;  // text bytes of the line in progress
  bool decided_ = false;    // its first text byte has been taken
  bool afterLf_ = false;    // the byte before the next one is an LF of the line
  int before_ = '\n';       // byteBefore(), kept up to date
};

}  // namespace versecore
