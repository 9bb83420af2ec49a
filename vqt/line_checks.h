// LineChecks: the findings of `vqt check` about a verse file's bytes and
// physical lines, whatever VORLIX's reading makes of them: line ends other
// than CR LF, lines too long to be read, bytes 0, control bytes and UTF-8 in
// verse lines, lines wider than the screen, data after a byte 26. The bytes
// are fed in order as they stream past; what it holds is the state of the
// line in hand (at most a few kilobytes of it) and the findings. A kind of
// finding met on more than kMostListedLines lines is listed for the first
// of them, then summed up in one finding, so that a large file's report
// stays readable and its memory bounded.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "diagnostic.h"
#include "line_ends.h"

namespace vqt {

class LineChecks final : private LineHandler {
 public:
  static constexpr std::size_t kMostListedLines = 1000;

  LineChecks() = default;
  LineChecks(const LineChecks&) = delete;
  LineChecks& operator=(const LineChecks&) = delete;

  void feed(std::span<const unsigned char> bytes) { follower_.feed(bytes); }
  // The end of the bytes: appends the findings to `diagnostics`.
  void finish(std::vector<Diagnostic>& diagnostics);

  bool hasLongLine() const { return longLine_; }
  // Whether line `line` (3 or 4) exists and holds digits alone, blanks
  // around them allowed.
  bool plainNumberLine(std::uint64_t line) const;
  bool hasLine(std::uint64_t line) const { return lineCount_ >= line; }

 private:
  struct EndTally {
    std::uint64_t count = 0;
    std::uint64_t firstLine = 0;
    std::uint64_t firstLength = 0;
  };
  struct Listed {
    std::vector<Diagnostic> diagnostics;
    std::uint64_t more = 0;  // lines beyond those listed
    std::uint64_t lastLine = 0;
  };
  enum Kind { kLong, kZero, kControl, kUtf8, kWide, kKinds };

  void text(std::string_view run, bool plain) override;
  void lineEnd(LineEnd end) override;
  void afterData(std::string_view bytes) override;
  void takeByte(unsigned char byte);
  void examine(bool lineEnded);
  void add(Kind kind, Severity severity, std::uint64_t column, std::string text, std::string_view hint);

  LineEndFollower follower_{*this};
  bool ended_ = false;                 // a byte 26 was fed
  std::uint64_t after_ = 0;            // bytes after it
  bool afterOnlyEnds_ = true;          // all of them 26, CR, LF or 0

  // The line in hand.
  std::uint64_t line_ = 1;
  std::uint64_t length_ = 0;
  std::string pending_;                // its bytes not yet examined
  std::uint64_t pendingBase_ = 0;      // column - 1 of pending_'s first byte
  std::uint64_t width_ = 0;            // display width so far
  bool zeroSeen_ = false, controlSeen_ = false, utf8Seen_ = false;
  int number_ = 0;                     // 0 blanks, 1 digits, 2 blanks after digits, 3 not a plain number

  std::uint64_t lineCount_ = 0;        // lines ended or begun
  LineEnd lastEnd_ = LineEnd::kNone;
  std::uint64_t lastLength_ = 0;
  bool plain_[2] = {false, false};     // lines 3 and 4
  bool longLine_ = false;
  EndTally lf_, crCrLf_;
  Listed listed_[kKinds];
};

// The screen's width, and the columns `text` takes on it printed from the
// first column (a tab moves to the next multiple of 8; byte 0 vanishes).
inline constexpr int kScreenColumns = 80;
int displayWidth(std::string_view text);

}  // namespace vqt
