// check's line findings stream: the bytes fed in pieces of any size give the
// same findings as fed at once, a character or a line end cut between two
// pieces included, and a kind of finding on very many lines is listed for
// the first of them and then summed up.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "line_checks.h"

namespace {

const std::string kHeader = "VORQUOTE\r\nCLS\r\n14\r\n2\r\n";

std::vector<vqt::Diagnostic> findings(const std::string& bytes, std::size_t piece) {
  vqt::LineChecks checks;
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    checks.feed({data + at, std::min(piece, bytes.size() - at)});
  }
  std::vector<vqt::Diagnostic> out;
  checks.finish(out);
  return out;
}

std::string shown(const std::vector<vqt::Diagnostic>& diagnostics) {
  std::string out;
  for (const vqt::Diagnostic& d : diagnostics) out += std::to_string(d.line) + ":" + std::to_string(d.column) + " " + d.text + "\n";
  return out;
}

TEST(VqtLineChecks, PiecesOfAnySizeGiveTheSameFindings) {
  const std::string longLine = std::string(5000, 'a') + "\xC3\xA9" + std::string(30000, 'b') + "\x07";
  const struct {
    const char* name;
    std::string bytes;
    const char* expectedStart;  // the first finding, as line:column
  } cases[] = {
      {"CR CR LF and CR alone", kHeader + "a\r\r\nb\r\rc\r\r\r\n@\r\n", "5:2"},
      {"LF alone at the end", kHeader + "text\n@\n", "5:5"},
      {"UTF-8 far into a long line", kHeader + longLine + "\r\n@\r\n", "5:32767"},
      {"zero byte, tab, wide line", kHeader + std::string("\0x\t", 3) + std::string(90, 'w') + "\r\n@\r\n", "5:1"},
      {"data after a byte 26", kHeader + "x\r\n@\r\n\x1a" "junk", "7:1"},
      {"LF, then a CR at the end of the data", kHeader + "x\r\n@\n\r", "6:2"},
  };
  for (const auto& c : cases) {
    const std::string whole = shown(findings(c.bytes, c.bytes.size()));
    EXPECT_EQ(whole.substr(0, whole.find(' ')), c.expectedStart) << c.name << "\n" << whole;
    for (const std::size_t piece : {1u, 2u, 3u, 7u, 4096u}) {
      EXPECT_EQ(shown(findings(c.bytes, piece)), whole) << c.name << ", pieces of " << piece;
    }
  }
}

TEST(VqtLineChecks, LongLineIsAnErrorAndItsUtf8IsFoundBeyondWhatIsHeld) {
  const std::string bytes = kHeader + std::string(40000, 'a') + "\xC3\xA9\r\n@\r\n";
  const std::vector<vqt::Diagnostic> out = findings(bytes, 1000);
  ASSERT_EQ(out.size(), 2u) << shown(out);
  EXPECT_EQ(out[0].severity, vqt::Severity::kError);
  EXPECT_EQ(out[0].column, 32767);
  EXPECT_EQ(out[1].column, 40001);
  // The bytes are quoted as they stand; they become the glyphs VORLIX shows
  // for them only when the finding is shown.
  EXPECT_NE(out[1].text.find("\"\xC3\xA9\""), std::string::npos) << out[1].text;
}

TEST(VqtLineChecks, ManyLinesOfOneKindAreSummedUp) {
  std::string bytes = kHeader;
  const std::size_t lines = vqt::LineChecks::kMostListedLines + 5;
  for (std::size_t i = 0; i < lines; ++i) bytes += std::string("a\0b\r\n@\r\n", 8);
  const std::vector<vqt::Diagnostic> out = findings(bytes, 4096);
  ASSERT_EQ(out.size(), vqt::LineChecks::kMostListedLines + 1);
  const vqt::Diagnostic& summary = out.back();
  EXPECT_EQ(summary.line, out[out.size() - 2].line);
  EXPECT_EQ(summary.text, "and 5 more lines with this kind of finding, not listed (the last is line " +
                              std::to_string(4 + 2 * lines - 1) + ")");
  EXPECT_EQ(summary.severity, vqt::Severity::kWarning);
}

TEST(VqtLineChecks, PlainNumbersOnLinesThreeAndFour) {
  const struct {
    std::string bytes;
    bool line3, line4;
  } cases[] = {
      {"S\r\nCLS\r\n 14 \r\n2\r\n", true, true},
      {"S\r\nCLS\r\n1 4\r\n2x\r\n", false, false},
      {"S\r\nCLS\r\n\r\n   \r\n", false, false},
      {"S\r\nCLS\r\n14", true, false},
  };
  for (const auto& c : cases) {
    vqt::LineChecks checks;
    checks.feed({reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size()});
    std::vector<vqt::Diagnostic> out;
    checks.finish(out);
    EXPECT_EQ(checks.plainNumberLine(3), c.line3) << c.bytes;
    EXPECT_EQ(checks.plainNumberLine(4), c.line4) << c.bytes;
  }
}

// Plain text is skipped a word at a time and the other bytes are examined
// one by one: a line's width and its findings come out the same however the
// two kinds of bytes mix and wherever the pieces are cut.
TEST(VqtLineChecks, WidthAcrossPlainRunsAndExaminedBytes) {
  const std::string a70(70, 'a');
  const struct {
    const char* name;
    std::string line;
    const char* expected;  // the findings, as shown()
  } cases[] = {
      {"81 plain columns", std::string(81, 'p'), "5:81 line is 81 columns wide; it wraps on an 80-column screen\n"},
      {"80 columns fit", std::string(80, 'p'), ""},
      {"plain run, then a tab to column 80", std::string(79, 'p') + "\t", "5:80 byte 9 acts on the screen (tab: it moves to the next multiple of 8)\n"},
      {"a tab after plain text reaches the next stop", std::string(73, 'p') + "\tpp", "5:74 byte 9 acts on the screen (tab: it moves to the next multiple of 8)\n"
       "5:81 line is 82 columns wide; it wraps on an 80-column screen\n"},
      {"a tab first, then plain text", "\t" + std::string(73, 'p'), "5:1 byte 9 acts on the screen (tab: it moves to the next multiple of 8)\n5:81 line is 81 columns wide; it wraps on an 80-column screen\n"},
      {"zero bytes take no column", a70 + std::string(20, '\0') + std::string(10, 'p'),
       "5:71 byte 0 vanishes; VORLIX reads the line without it\n"},
      {"UTF-8 between plain runs", a70 + "\xC3\xA9" + std::string(9, 'p'),
       "5:71 UTF-8 sequence; VORLIX shows code page 437: \"\xC3\xA9\"\n"
       "5:81 line is 81 columns wide; it wraps on an 80-column screen\n"},
  };
  for (const auto& c : cases) {
    const std::string bytes = kHeader + c.line + "\r\n@\r\n";
    for (const std::size_t piece : {1u, 5u, 16u, 4096u}) {
      EXPECT_EQ(shown(findings(bytes, piece)), c.expected) << c.name << ", pieces of " << piece;
    }
  }
}

}  // namespace
