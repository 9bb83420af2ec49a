// LineSplitter: the physical lines of a verse file's bytes as they stream
// past, for `fix`, which rewrites the file line by line: each line handed on
// with how it ended, cut where LineEndFollower (line_ends.h) cuts; the byte
// 26 and every byte after it handed on as they are. A line is held until it
// ends, up to kHeldLine bytes; a longer one (no line VORLIX can read is that
// long) is handed on in pieces, so that what is held never grows with the
// file.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "line_ends.h"

namespace vqt {

class LineSink {
 public:
  virtual ~LineSink() = default;
  // A line held whole, without its line end.
  virtual void line(std::string_view text, LineEnd end) = 0;
  // A line longer than kHeldLine: its text in pieces, then its end.
  virtual void longLinePiece(std::string_view piece) = 0;
  virtual void longLineEnd(LineEnd end) = 0;
  // The byte 26 that ends the data and the bytes after it, in pieces.
  virtual void afterData(std::string_view bytes) = 0;
};

class LineSplitter final : private LineHandler {
 public:
  static constexpr std::size_t kHeldLine = 65536;

  explicit LineSplitter(LineSink& sink) : sink_(sink) {}
  LineSplitter(const LineSplitter&) = delete;
  LineSplitter& operator=(const LineSplitter&) = delete;
  void feed(std::span<const unsigned char> bytes) { follower_.feed(bytes); }
  // The end of the bytes: a line in hand ends there.
  void finish() { follower_.finish(); }

 private:
  void text(std::string_view run, bool plain) override;
  void lineEnd(LineEnd end) override;
  void afterData(std::string_view bytes) override { sink_.afterData(bytes); }

  LineSink& sink_;
  LineEndFollower follower_{*this};
  std::string held_;
  bool long_ = false;
};

}  // namespace vqt
