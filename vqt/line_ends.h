// LineEndFollower: where the physical lines of a verse file's bytes end, as
// the bytes stream past in pieces of any size, told to a LineHandler. The
// data up to the first byte 26 is cut at CR LF, at CR CR LF, at a CR alone
// and at an LF alone (the cuts an editor shows; VORLIX itself reads lines
// only through the library's TextInputFile); the byte 26 and every byte after
// it are handed on as they are. A CR at the end of a piece waits for the
// next byte, which tells its kind. Both followers of lines in vqt build on
// it: check's line findings (line_checks.h) and fix's line splitter
// (line_scan.h).
#pragma once

#include <span>
#include <string_view>

namespace vqt {

enum class LineEnd { kCrLf, kCr, kLf, kCrCrLf, kNone };

class LineHandler {
 public:
  virtual ~LineHandler() = default;
  // Bytes of the line in hand, in order: no CR, LF or byte 26 among them;
  // `plain` when every one is printable ASCII (0x20 to 0x7F).
  virtual void text(std::string_view run, bool plain) = 0;
  // The line in hand ends by `end`; kNone: the data ends inside it.
  virtual void lineEnd(LineEnd end) = 0;
  // The byte 26 that ends the data, then the bytes after it, in pieces.
  virtual void afterData(std::string_view bytes) = 0;
};

class LineEndFollower {
 public:
  explicit LineEndFollower(LineHandler& handler) : handler_(handler) {}
  void feed(std::span<const unsigned char> bytes);
  // The end of the bytes: a pending CR ends its line; a line with text and
  // no end ends there (kNone).
  void finish();

 private:
  enum class State { kText, kAfterCr, kAfterCrCr };
  void end(LineEnd end);
  void endOfData();

  LineHandler& handler_;
  State state_ = State::kText;
  bool inLine_ = false;  // the line in hand has text
  bool ended_ = false;   // a byte 26 was fed
};

}  // namespace vqt
