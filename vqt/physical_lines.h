// PhysicalLines: the line numbers an editor shows for a verse file, followed
// as its bytes stream past, so that a place found by the library's reader
// (a byte offset) can be named by line and column without holding the file.
// Lines end where LineEndFollower (line_ends.h) ends them: at CR LF, at CR
// CR LF, at a CR alone and at an LF alone; the data ends at the first byte
// 26. The bytes are fed in order as they are
// fetched; places are asked for in rising order and never behind the last
// one asked for, nor beyond the bytes fed. What it holds is bounded by the
// line starts between the last place asked for and the last byte fed.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string_view>

#include "line_ends.h"

namespace vqt {

struct TextPlace {
  std::uint64_t offset = 0;  // from the start of the file
  std::uint64_t line = 1;    // from 1
  std::uint64_t column = 1;  // from 1, in bytes
};

class PhysicalLines final : private LineHandler {
 public:
  PhysicalLines() = default;
  PhysicalLines(const PhysicalLines&) = delete;
  PhysicalLines& operator=(const PhysicalLines&) = delete;

  void feed(std::span<const unsigned char> bytes) { follower_.feed(bytes); }
  // The end of the bytes: a pending CR ends its line.
  void finish();

  // The line and column of the byte at `offset`.
  TextPlace placeOf(std::uint64_t offset);

  std::uint64_t bytesFed() const { return fed_; }
  // The offset of the first byte 26, once it was fed.
  std::optional<std::uint64_t> endOfData() const { return endOfData_; }
  // Lines begun before the end of the data (a last line without line end
  // counts).
  std::uint64_t lineCount() const { return lineCount_; }
  // The offset just after the last byte of the data that is not a blank,
  // tab, CR, LF or byte 0 (0 when there is none).
  std::uint64_t endOfText() const { return endOfText_; }

 private:
  struct LineStart {
    std::uint64_t offset;
    std::uint64_t line;
  };
  void text(std::string_view run, bool plain) override;
  void lineEnd(LineEnd end) override;
  void afterData(std::string_view bytes) override;

  LineEndFollower follower_{*this};
  std::deque<LineStart> starts_;       // line starts not yet passed by placeOf
  LineStart current_{0, 1};            // the line of the last place asked for
  std::uint64_t fed_ = 0;              // bytes taken by the follower so far
  std::uint64_t lastStart_ = 0;        // offset of the newest line start
  std::uint64_t lineCount_ = 0;
  std::uint64_t nextLine_ = 2;
  std::uint64_t endOfText_ = 0;
  std::optional<std::uint64_t> endOfData_;
};

}  // namespace vqt
