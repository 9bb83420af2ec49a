// The line splitter of fix: every kind of line end, a byte 26 and what
// follows it, a line too long to be held; the same lines whatever pieces the
// bytes come in (a CR at the end of one piece, its LF at the start of the
// next).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "line_scan.h"

namespace {

using vqt::LineEnd;

// What the splitter handed on, written out: "text|end" per line, long lines
// joined, and what follows the data.
class Recorder final : public vqt::LineSink {
 public:
  std::vector<std::string> lines;
  std::string after;
  void line(std::string_view text, LineEnd end) override { lines.push_back(std::string(text) + "|" + name(end)); }
  void longLinePiece(std::string_view piece) override { long_ += piece; }
  void longLineEnd(LineEnd end) override {
    lines.push_back("long " + std::to_string(long_.size()) + "|" + name(end));
    long_.clear();
  }
  void afterData(std::string_view bytes) override { after += bytes; }

 private:
  static std::string name(LineEnd end) {
    switch (end) {
      case LineEnd::kCrLf: return "CRLF";
      case LineEnd::kCr: return "CR";
      case LineEnd::kLf: return "LF";
      case LineEnd::kCrCrLf: return "CRCRLF";
      case LineEnd::kNone: return "none";
    }
    return "?";
  }
  std::string long_;
};

Recorder split(const std::string& bytes, std::size_t piece) {
  Recorder recorder;
  vqt::LineSplitter splitter(recorder);
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    splitter.feed(std::span(reinterpret_cast<const unsigned char*>(bytes.data()) + at, std::min(piece, bytes.size() - at)));
  }
  splitter.finish();
  return recorder;
}

struct SplitCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
  std::string after;
};

TEST(VqtLineSplitter, LinesAndTheirEndsInPiecesOfAnySize) {
  const std::vector<SplitCase> cases = {
      {"each kind of line end", "a\r\nb\rc\nd\r\r\ne", {"a|CRLF", "b|CR", "c|LF", "d|CRCRLF", "e|none"}, ""},
      {"CR CR then text: two lines ended by a CR alone", "a\r\rb", {"a|CR", "|CR", "b|none"}, ""},
      {"CR CR CR LF", "a\r\r\r\n", {"a|CR", "|CRCRLF"}, ""},
      {"CRs at the end of the data", "a\r\r", {"a|CR", "|CR"}, ""},
      {"empty lines", "\r\n\n\r\n", {"|CRLF", "|LF", "|CRLF"}, ""},
      {"a byte 26 ends the data", "a\r\nb\x1a" "c\r\nd", {"a|CRLF", "b|none"}, "\x1a" "c\r\nd"},
      {"a byte 26 after a CR", "a\r\x1a\x1a", {"a|CR"}, "\x1a\x1a"},
      {"a byte 26 after CR CR", "a\r\r\x1a", {"a|CR", "|CR"}, "\x1a"},
      {"nothing", "", {}, ""},
  };
  for (const SplitCase& c : cases) {
    for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{1000}}) {
      const Recorder got = split(c.bytes, piece);
      EXPECT_EQ(got.lines, c.lines) << c.name << ", pieces of " << piece;
      EXPECT_EQ(got.after, c.after) << c.name << ", pieces of " << piece;
    }
  }
}

TEST(VqtLineSplitter, ALineTooLongToHoldComesInPiecesWhole) {
  const std::size_t length = vqt::LineSplitter::kHeldLine * 2 + 5;
  const std::string bytes = "a\r\n" + std::string(length, 'x') + "\r\nb\r\n";
  for (const std::size_t piece : {std::size_t{7}, std::size_t{65536}}) {
    EXPECT_EQ(split(bytes, piece).lines, (std::vector<std::string>{"a|CRLF", "long " + std::to_string(length) + "|CRLF", "b|CRLF"}))
        << piece;
  }
}

}  // namespace
