// LineSplitter: the physical lines of a verse file's bytes as they stream
// past, for `fix`, which rewrites the file line by line. The data up to the
// first byte 26 is cut into lines at CR LF, at CR CR LF, at a CR alone and
// at an LF alone, each line handed on with how it ended; the byte 26 and
// every byte after it are handed on as they are. VORLIX itself reads lines
// only through the library's TextInputFile; this cut is what an editor shows.
// A line is held until it ends, up to kHeldLine bytes; a longer one (no line
// VORLIX can read is that long) is handed on in pieces, so that what is
// held never grows with the file.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace vqt {

enum class LineEnd { kCrLf, kCr, kLf, kCrCrLf, kNone };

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

class LineSplitter {
 public:
  static constexpr std::size_t kHeldLine = 65536;

  explicit LineSplitter(LineSink& sink) : sink_(sink) {}
  void feed(std::span<const unsigned char> bytes);
  // The end of the bytes: a line in hand ends there.
  void finish();

 private:
  enum class State { kText, kAfterCr, kAfterCrCr };
  void text(std::string_view run);
  void endLine(LineEnd end);
  void endOfData();

  LineSink& sink_;
  State state_ = State::kText;
  std::string held_;
  bool long_ = false;
  bool ended_ = false;  // a byte 26 was fed
};

}  // namespace vqt
