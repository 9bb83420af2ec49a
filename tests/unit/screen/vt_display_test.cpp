// The bytes a VT terminal receives: positions, colours, code page 437 glyphs
// in UTF-8, the scroll region and the hand-back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture_stream.h"
#include "versecore/cp437.h"
#include "versecore/host/output_stream.h"
#include "versecore/text_screen.h"
#include "versecore/vt_display.h"

namespace {

using versecore::Position;
using versecore::VtDisplay;

// Keeps each write apart, to see how the output is batched.
class WriteLog final : public versecore::OutputStream {
 public:
  void write(std::string_view bytes) override { writes.emplace_back(bytes); }
  std::string all() const {
    std::string joined;
    for (const auto& w : writes) joined += w;
    return joined;
  }
  std::vector<std::string> writes;
};

const std::string kGrey = "\x1b[0;37;40m";

TEST(VtDisplay, SgrFollowsThePcPalette) {
  struct Case {
    versecore::Attribute attribute;
    const char* sgr;
  };
  const Case cases[] = {
      {0, "\x1b[0;30;40m"},  {1, "\x1b[0;34;40m"},  {2, "\x1b[0;32;40m"},  {3, "\x1b[0;36;40m"},
      {4, "\x1b[0;31;40m"},  {5, "\x1b[0;35;40m"},  {6, "\x1b[0;33;40m"},  {7, "\x1b[0;37;40m"},
      {8, "\x1b[0;90;40m"},  {9, "\x1b[0;94;40m"},  {10, "\x1b[0;92;40m"}, {11, "\x1b[0;96;40m"},
      {12, "\x1b[0;91;40m"}, {13, "\x1b[0;95;40m"}, {14, "\x1b[0;93;40m"}, {15, "\x1b[0;97;40m"},
      {142, "\x1b[0;5;93;40m"}, {0x17, "\x1b[0;37;44m"}, {0x4F, "\x1b[0;97;41m"},
  };
  for (const auto& c : cases) EXPECT_EQ(VtDisplay::sgrFor(c.attribute), c.sgr) << int(c.attribute);
}

TEST(VtDisplay, GlyphsArePositionedColouredAndInUtf8) {
  WriteLog log;
  VtDisplay display(log, {80, 25, {5, 1}});
  display.putGlyphs({5, 3}, std::string("A\x1b\x01\xff", 4), 14);
  display.putGlyphs({5, 7}, "B", 14);  // right after: no new position, no new colour
  display.putGlyphs({6, 1}, "C", 7);
  display.flush();
  ASSERT_EQ(log.writes.size(), 1u);
  EXPECT_EQ(log.writes[0], "\x1b[5;3H\x1b[0;93;40mA\xe2\x86\x90\xe2\x98\xba\xc2\xa0" "B"
                           "\x1b[6;1H" + kGrey + "C");
}

TEST(VtDisplay, NoByteReachesTheTerminalAsAControlByte) {
  WriteLog log;
  VtDisplay display(log, {256, 25, {1, 1}});
  std::string every;
  for (int b = 0; b < 256; ++b) every += static_cast<char>(b);
  display.putGlyphs({1, 1}, every, 7);
  display.flush();
  const std::string prefix = "\x1b[1;1H" + kGrey;
  const std::string& out = log.all();
  ASSERT_EQ(out.compare(0, prefix.size(), prefix), 0);
  int glyphs = 0;
  for (std::size_t i = prefix.size(); i < out.size(); ++i) {
    const auto c = static_cast<unsigned char>(out[i]);
    EXPECT_FALSE(c < 0x20 || c == 0x7f) << "control byte " << int(c) << " at " << i;
    if ((c & 0xC0) != 0x80) ++glyphs;  // UTF-8 lead bytes
  }
  EXPECT_EQ(glyphs, 256);
}

TEST(VtDisplay, ScrollUsesARegionThatLeavesTheLastRowAlone) {
  WriteLog log;
  VtDisplay display(log, {10, 25, {5, 1}});
  display.scrollUp(1, 24, 0x1E);
  display.placeCursor({24, 1});
  display.flush();
  EXPECT_EQ(log.all(), "\x1b[1;24r\x1b[24;1H\n\x1b[r\x1b[0;93;44m\x1b[24;1H          \x1b[24;1H");
}

TEST(VtDisplay, BlankRowsPaintEveryCell) {
  WriteLog log;
  VtDisplay display(log, {4, 3, {1, 1}});
  display.blankRows(1, 3, 7);
  display.flush();
  EXPECT_EQ(log.all(), kGrey + "\x1b[1;1H    \x1b[2;1H    \x1b[3;1H    ");
}

TEST(VtDisplay, CursorBellAndHandBack) {
  WriteLog log;
  VtDisplay display(log, {80, 25, {5, 1}});
  display.hideCursor();
  display.bell();
  display.placeCursor({7, 81});  // a full row shows at column 80
  display.handBack({7, 81});
  display.flush();
  EXPECT_EQ(log.all(), "\x1b[?25l\a\x1b[7;80H\x1b[0m\x1b[?25h");
}

TEST(VtDisplay, RestoreBytesHandTheTerminalBack) {
  const std::string_view bytes = VtDisplay::restoreBytes();
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes.front(), '\x18');  // cancels a half-written sequence
  EXPECT_NE(bytes.find("\x1b[r"), std::string_view::npos);
  EXPECT_LT(bytes.find("\x1b" "7"), bytes.find("\x1b[r"));
  EXPECT_GT(bytes.find("\x1b" "8"), bytes.find("\x1b[r"));
  EXPECT_NE(bytes.find("\x1b[0m"), std::string_view::npos);
  EXPECT_NE(bytes.find("\x1b[?25h"), std::string_view::npos);
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  EXPECT_LE(bytes.size(), 255u);
}

TEST(VtDisplay, GeometryIsBroughtIntoRange) {
  WriteLog log;
  struct Case {
    VtDisplay::Geometry given;
    int columns, rows;
    Position start;
  };
  const Case cases[] = {
      {{80, 25, {25, 1}}, 80, 25, {25, 1}},
      {{0, 1, {0, 0}}, 1, 2, {1, 1}},
      {{40, 50, {60, 70}}, 40, 50, {50, 40}},
  };
  for (const auto& c : cases) {
    VtDisplay display(log, c.given);
    EXPECT_EQ(display.columns(), c.columns);
    EXPECT_EQ(display.rows(), c.rows);
    EXPECT_EQ(display.startCursor(), c.start);
  }
}

TEST(VtDisplay, OneWritePerScreenOperation) {
  WriteLog log;
  VtDisplay display(log, {80, 25, {25, 1}});
  versecore::TextScreen screen(display);
  screen.printText(std::string(300, 'x'));
  ASSERT_EQ(log.writes.size(), 1u);
  // first operation on the last row: the window scrolls, the cursor is hidden
  EXPECT_EQ(log.writes[0].rfind("\x1b[1;24r\x1b[24;1H\n\x1b[r", 0), 0u);
  EXPECT_NE(log.writes[0].find("\x1b[?25l"), std::string::npos);
  screen.printLine("abc");
  screen.printNumberLine(365.0f);
  screen.setColor(4);
  screen.clear();
  EXPECT_EQ(log.writes.size(), 4u);  // the colour alone writes nothing
  screen.restoreAtExit();
  ASSERT_EQ(log.writes.size(), 5u);
  EXPECT_EQ(log.writes[4], "\x1b[0m\x1b[?25h");  // cursor already at row 1, column 1
}

TEST(CursorPositionReport, IsParsed) {
  struct Case {
    std::string answer;
    std::optional<Position> position;
  };
  const Case cases[] = {
      {"\x1b[12;40R", Position{12, 40}},
      {"typed\x1b[3;1R", Position{3, 1}},
      {"\x1b[1;2R\x1b[3;4R", Position{3, 4}},
      {"\x1b[12;R", std::nullopt},
      {"\x1b[0;0R", std::nullopt},
      {"\x1b[5;6", std::nullopt},
      {"\x1b[5-6R", std::nullopt},
      {"\x1b[99999999;1R", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(versecore::parseCursorPositionReport(c.answer), c.position) << c.answer.substr(1);
}

TEST(Cp437, GlyphsOfThePcCodePage) {
  struct Case {
    unsigned char byte;
    char32_t codePoint;
    const char* utf8;
  };
  const Case cases[] = {
      {0, U' ', " "},       {1, U'☺', "☺"},  {3, U'♥', "♥"},   {7, U'•', "•"},  {8, U'◘', "◘"},
      {9, U'○', "○"},       {10, U'◙', "◙"}, {13, U'♪', "♪"},  {20, U'¶', "¶"}, {27, U'←', "←"},
      {31, U'▼', "▼"},      {'A', U'A', "A"}, {127, U'⌂', "⌂"}, {128, U'Ç', "Ç"}, {130, U'é', "é"},
      {158, U'₧', "₧"},     {176, U'░', "░"}, {205, U'═', "═"}, {219, U'█', "█"}, {225, U'ß', "ß"},
      {227, U'π', "π"},     {254, U'■', "■"}, {255, U'\u00A0', "\u00A0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(versecore::cp437CodePoint(c.byte), c.codePoint) << int(c.byte);
    std::string out;
    versecore::appendCp437Utf8(out, c.byte);
    EXPECT_EQ(out, c.utf8) << int(c.byte);
  }
}

}  // namespace
