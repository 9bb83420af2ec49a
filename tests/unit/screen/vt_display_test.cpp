// The bytes a character terminal receives: positions, colours, code page 437
// glyphs in UTF-8, scrolling, the hand-back, and what is left out when the
// terminal lacks a code. The terminal here names its codes with readable
// tokens ("<cup 4,2>"), so the tests read as what is sent.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "core/vt_display.h"
#include "versecore/cp437.h"
#include "versecore/ports/output_stream.h"
#include "versecore/ports/terminal_codes.h"
#include "versecore/text_screen.h"

namespace {

using versecore::Position;
using versecore::TerminalCodes;
using versecore::VtDisplay;

// Keeps each write apart, to see how the output is batched.
class WriteLog final : public versecore::OutputStream {
 public:
  // Each call is stored as a separate string so tests can count writes as well as read all the
  // bytes joined.
  void write(std::string_view bytes) override { writes.emplace_back(bytes); }
  std::string all() const {
    std::string joined;
    for (const auto& w : writes) joined += w;
    return joined;
  }
  std::vector<std::string> writes;
};

// A terminal whose codes are tokens named as in terminfo; the codes named in
// `lacking` (separated by blanks) it does not have.
struct TokenTerminal {
  // What colours() reports; 0 where the terminal names no colour count.
  int colours = 256;
  std::string lacking;
  // What lastCellScrolls() reports: whether writing the bottom-right cell scrolls the screen.
  bool lastCellScrolls = false;
};

// Codes are readable tokens carrying the parameters as the display passed them, such as cup 4,2. A
// name listed in lacking yields an empty string, which is how a terminal without that code is
// modelled.
class TokenCodes final : public TerminalCodes {
 public:
  explicit TokenCodes(TokenTerminal terminal = {}) : terminal_(std::move(terminal)) {}

  std::string code(Plain what) const override {
    // Indexed by the Plain value, so this order must match that enumeration; at throws for any
    // value past the 14 names.
    static constexpr std::array<const char*, 14> kNames = {
        "sgr0", "blink", "bold", "civis", "cnorm", "sc", "rc",
        "ind",  "cr",    "dl1",  "il1",   "el",    "bel", "u7"};
    return token(kNames.at(static_cast<std::size_t>(what)), "");
  }
  std::string code(Parameterised what, int first, int second) const override {
    switch (what) {
      case Parameterised::kCursorAddress:
        return token("cup", " " + std::to_string(first) + "," + std::to_string(second));
      case Parameterised::kScrollRegion:
        return token("csr", " " + std::to_string(first) + "," + std::to_string(second));
      case Parameterised::kForeground:
        return token("setaf", " " + std::to_string(first));
      case Parameterised::kBackground:
        return token("setab", " " + std::to_string(first));
    }
    return {};
  }
  int colours() const override { return terminal_.colours; }
  bool lastCellScrolls() const override { return terminal_.lastCellScrolls; }

 private:
  std::string token(const std::string& name, const std::string& parameters) const {
    // Blanks around both the list and the name make the match whole-word, so one name inside
    // another is not taken as lacked.
    const bool lacks = (" " + terminal_.lacking + " ").find(" " + name + " ") != std::string::npos;
    return lacks ? std::string() : "<" + name + parameters + ">";
  }
  TokenTerminal terminal_;
};

// Every token name except ind, cr and bel; kEveryCode adds those three, so a terminal lacking it
// has no code at all.
const std::string kEveryCodeButLineEndsAndBell =
    "sgr0 blink bold civis cnorm sc rc dl1 il1 el u7 cup csr setaf setab";
const std::string kEveryCode = kEveryCodeButLineEndsAndBell + " ind cr bel";

// A teletype: no code but carriage return, line feed and bell (TERM=dumb).
TokenTerminal teletype() { return {0, kEveryCodeButLineEndsAndBell, true}; }

// What attribute 7 sends on a 256-colour terminal: reset, foreground 7, background 0.
const std::string kGrey = "<sgr0><setaf 7><setab 0>";

// The rows read the attribute as the low four bits for the foreground, the next three for the
// background and the top bit for blink, with PC red and blue swapped into terminal order. Trace:
// 0x4F has foreground 15 and background 4, so it sends setaf 15 and setab 1. With 8 colours, 12
// becomes bold on colour 1.
TEST(VtDisplay, AttributeCodesFollowThePcPalette) {
  struct Case {
    TokenTerminal terminal;
    versecore::Attribute attribute;
    std::string codes;
  };
  const TokenTerminal eight{8, {}, false};
  const TokenTerminal sixteen{16, {}, false};
  const TokenTerminal monochrome{0, "setaf setab", false};
  const TokenTerminal noReset{8, "sgr0", false};
  const Case cases[] = {
      {{}, 0, "<sgr0><setaf 0><setab 0>"},  {{}, 1, "<sgr0><setaf 4><setab 0>"},
      {{}, 2, "<sgr0><setaf 2><setab 0>"},  {{}, 3, "<sgr0><setaf 6><setab 0>"},
      {{}, 4, "<sgr0><setaf 1><setab 0>"},  {{}, 5, "<sgr0><setaf 5><setab 0>"},
      {{}, 6, "<sgr0><setaf 3><setab 0>"},  {{}, 7, kGrey},
      {{}, 8, "<sgr0><setaf 8><setab 0>"},  {{}, 9, "<sgr0><setaf 12><setab 0>"},
      {{}, 12, "<sgr0><setaf 9><setab 0>"}, {{}, 14, "<sgr0><setaf 11><setab 0>"},
      {{}, 15, "<sgr0><setaf 15><setab 0>"},
      {{}, 142, "<sgr0><blink><setaf 11><setab 0>"},
      {{}, 0x17, "<sgr0><setaf 7><setab 4>"}, {{}, 0x4F, "<sgr0><setaf 15><setab 1>"},
      {sixteen, 12, "<sgr0><setaf 9><setab 0>"},
      // fewer than 16 colours: bright is bold on the dark colour
      {eight, 12, "<sgr0><bold><setaf 1><setab 0>"}, {eight, 4, "<sgr0><setaf 1><setab 0>"},
      {eight, 0x8E, "<sgr0><blink><bold><setaf 3><setab 0>"},
      {monochrome, 15, "<sgr0><bold>"}, {monochrome, 0x87, "<sgr0><blink>"},
      // what cannot be switched off again is not switched on
      {noReset, 0x8F, "<setaf 7><setab 0>"},
      {teletype(), 0x9E, ""},
  };
  for (const auto& c : cases) {
    // attributeCodes is called on its own, with no display or stream involved.
    const TokenCodes codes(c.terminal);
    EXPECT_EQ(attributeCodes(codes, c.attribute), c.codes)
        << int(c.attribute) << " with " << c.terminal.colours << " colours";
  }
}

// The first glyph after construction brings a 0-based address and the colour. A call that starts
// at the cell right after the last one sends neither, and nothing is written until flush, which
// writes once.
TEST(VtDisplay, GlyphsArePositionedColouredAndInUtf8) {
  WriteLog log;
  const TokenCodes codes;
  VtDisplay display(log, codes, {80, 25, {5, 1}});
  // Four bytes fill columns 3 to 6 of row 5, so the call at column 7 continues directly; ESC, byte
  // 1 and 0xFF come out as UTF-8 glyphs.
  display.putGlyphs({5, 3}, std::string("A\x1b\x01\xff", 4), 14);
  display.putGlyphs({5, 7}, "B", 14);  // right after: no new position, no new colour
  display.putGlyphs({6, 1}, "C", 7);
  display.flush();
  ASSERT_EQ(log.writes.size(), 1u);
  EXPECT_EQ(log.writes[0], "<cup 4,2><sgr0><setaf 11><setab 0>A\xe2\x86\x90\xe2\x98\xba\xc2\xa0" "B"
                           "<cup 5,0>" + kGrey + "C");
}

TEST(VtDisplay, NoByteReachesTheTerminalAsAControlByte) {
  WriteLog log;
  const TokenCodes codes;
  // 256 columns let every byte value fit on row 1. Counting UTF-8 lead bytes after the prefix
  // checks that each byte became exactly one glyph and none went out raw below 0x20 or as 0x7F.
  VtDisplay display(log, codes, {256, 25, {1, 1}});
  std::string every;
  for (int b = 0; b < 256; ++b) every += static_cast<char>(b);
  display.putGlyphs({1, 1}, every, 7);
  display.flush();
  const std::string prefix = "<cup 0,0>" + kGrey;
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

// scrollUp(1, 24, 0x1E) moves rows 1 to 24 of 25 up a line. The rows give the order of choice: a
// scroll region with an index at its foot, then delete and insert line, then an index at the
// bottom of the whole screen, then nothing. The freed row is blanked in 0x1E, setaf 11 on setab 4.
TEST(VtDisplay, ScrollingLeavesTheLastRowAloneAsTheTerminalAllows) {
  struct Case {
    std::string lacking;
    std::string scroll;
  };
  const Case cases[] = {
      {{}, "<csr 0,23><cup 23,0><ind><csr 0,24>"},
      {"csr", "<cup 0,0><dl1><cup 23,0><il1>"},
      {"csr dl1", "<cup 24,0><ind>"},  // the whole screen: the best left
      {"csr dl1 ind", ""},
  };
  for (const auto& c : cases) {
    WriteLog log;
    const TokenCodes codes({256, c.lacking, false});
    VtDisplay display(log, codes, {10, 25, {5, 1}});
    display.scrollUp(1, 24, 0x1E);
    display.placeCursor({24, 1});
    display.flush();
    // Every case ends the same way: row 24 painted with 10 blanks, then the cursor addressed to
    // its start for placeCursor.
    EXPECT_EQ(log.all(), c.scroll + "<sgr0><setaf 11><setab 4><cup 23,0>          <cup 23,0>")
        << c.scroll;
  }
}

// On a 4 by 3 display each cell is painted with a blank. Where writing the bottom-right cell would
// scroll, that cell is skipped and el clears to the line end instead, or the cell stays unpainted
// when el is lacked.
TEST(VtDisplay, BlankRowsPaintEveryCellButTheOneThatWouldScroll) {
  struct Case {
    TokenTerminal terminal;
    std::string bytes;
  };
  const std::string rows12 = kGrey + "<cup 0,0>    <cup 1,0>    ";
  const Case cases[] = {
      {{}, rows12 + "<cup 2,0>    "},
      {{256, {}, true}, rows12 + "<cup 2,0>   <el>"},
      {{256, "el", true}, rows12 + "<cup 2,0>   "},
  };
  for (const auto& c : cases) {
    WriteLog log;
    const TokenCodes codes(c.terminal);
    VtDisplay display(log, codes, {4, 3, {1, 1}});
    display.blankRows(1, 3, 7);
    display.flush();
    EXPECT_EQ(log.all(), c.bytes);
  }
}

// Row 7, column 81 stands just past a full 80-column row and is addressed as 0-based 6,79, the
// last column. The address is sent once for placeCursor and handBack together; lacked codes send
// nothing.
TEST(VtDisplay, CursorBellAndHandBack) {
  struct Case {
    std::string lacking;
    std::string bytes;
  };
  const Case cases[] = {
      {{}, "<civis><bel><cup 6,79><sgr0><cnorm>"},  // a full row shows at column 80
      {"civis bel cnorm", "<cup 6,79><sgr0>"},
  };
  for (const auto& c : cases) {
    WriteLog log;
    const TokenCodes codes({256, c.lacking, false});
    VtDisplay display(log, codes, {80, 25, {5, 1}});
    display.hideCursor();
    display.bell();
    display.placeCursor({7, 81});
    display.handBack({7, 81});
    display.flush();
    EXPECT_EQ(log.all(), c.bytes);
  }
}

// After a resize or a continue the rows remembered say nothing: the next
// line end and the hand-back are line ends from where the cursor stands,
// never a scroll region or an address by those rows.
TEST(VtDisplay, AfterTheScreenMovedLinesGoOnFromTheCursor) {
  WriteLog log;
  const TokenCodes codes;
  // The cursor starts on row 24, near the bottom of a 25-row display.
  VtDisplay display(log, codes, {80, 25, {24, 1}});
  versecore::TextScreen screen(display);
  screen.printText("Hit a key");
  // Only the bytes written after this point are compared.
  const std::size_t before = log.all().size();
  // From here the remembered rows are not used, so the line end is cr and ind, and restoreAtExit
  // adds no address.
  display.writeLinesFromHere();
  screen.lineEnd();
  screen.restoreAtExit();
  EXPECT_EQ(log.all().substr(before), "<cr><ind><sgr0><cnorm>");
}

// restoreBytes is read from a const display and returns the bytes without writing them. sc and rc
// surround the full-screen scroll region and are dropped together when sc is lacked; a teletype
// gets only CR LF.
TEST(VtDisplay, RestoreBytesHandTheTerminalBack) {
  struct Case {
    TokenTerminal terminal;
    std::string bytes;
  };
  const Case cases[] = {
      {{}, "\x18<sc><csr 0,24><rc><sgr0><cnorm>\r\n"},
      {{256, "sc", false}, "\x18<csr 0,24><sgr0><cnorm>\r\n"},
      {{8, "csr", false}, "\x18<sgr0><cnorm>\r\n"},
      {teletype(), "\r\n"},
  };
  for (const auto& c : cases) {
    WriteLog log;
    const TokenCodes codes(c.terminal);
    const VtDisplay display(log, codes, {80, 25, {25, 1}});
    EXPECT_EQ(display.restoreBytes(), c.bytes);
  }
}

// The rows show columns raised to at least 1 and rows to at least 2, and the start cursor held
// within the display. Trace: 60,70 on 40 columns and 50 rows becomes 50,40.
TEST(VtDisplay, GeometryIsBroughtIntoRange) {
  WriteLog log;
  const TokenCodes codes;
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
    VtDisplay display(log, codes, c.given);
    EXPECT_EQ(display.columns(), c.columns);
    EXPECT_EQ(display.rows(), c.rows);
    EXPECT_EQ(display.startCursor(), c.start);
  }
}

// Each TextScreen call with output ends in a single write: the 300 bytes, the line, the number
// line and the clear make 4, and setColor adds none.
TEST(VtDisplay, OneWritePerScreenOperation) {
  WriteLog log;
  const TokenCodes codes;
  VtDisplay display(log, codes, {80, 25, {25, 1}});
  versecore::TextScreen screen(display);
  screen.printText(std::string(300, 'x'));
  ASSERT_EQ(log.writes.size(), 1u);
  // first operation on the last row: the window scrolls, the cursor is hidden
  EXPECT_EQ(log.writes[0].rfind("<csr 0,23><cup 23,0><ind><csr 0,24>", 0), 0u);
  EXPECT_NE(log.writes[0].find("<civis>"), std::string::npos);
  screen.printLine("abc");
  screen.printNumberLine(365.0f);
  screen.setColor(4);
  screen.clear();
  EXPECT_EQ(log.writes.size(), 4u);  // the colour alone writes nothing
  screen.restoreAtExit();
  ASSERT_EQ(log.writes.size(), 5u);
  EXPECT_EQ(log.writes[4], "<sgr0><cnorm>");  // cursor already at row 1, column 1
}

// Without cursor addressing the screen is written as lines, top to bottom.
TEST(VtDisplay, TeletypeGetsLines) {
  struct Case {
    const char* what;
    TokenTerminal terminal;
    // Plain function pointers, so each row carries its own sequence of calls.
    void (*print)(versecore::TextScreen&);
    std::string bytes;
  };
  // Lacking every code, even cr, ind and bel, the display falls back to literal CR LF for line
  // ends.
  const TokenTerminal unknown{0, kEveryCode, false};
  const Case cases[] = {
      {"lines and an empty line", teletype(),
       [](versecore::TextScreen& s) {
         s.printLine("abc");
         s.printLine("");
         s.printLine("de");
       },
       "abc<cr><ind><cr><ind>de<cr><ind>"},
      {"a terminal the database does not know", unknown,
       [](versecore::TextScreen& s) {
         s.printLine("abc");
         s.printText("d");
       },
       "abc\r\nd"},
      {"tab, wrap and bell", teletype(),
       [](versecore::TextScreen& s) {
         // On a 10-column teletype the tab after x is written as blanks up to column 9. From
         // column 10 the 13 bytes start on a new line and break after the tenth.
         s.printText("x\ty");
         s.printText("0123456789abc\a");
       },
       "x       y<cr><ind>0123456789<cr><ind>abc<bel>"},
      {"clear and home start a new line", teletype(),
       [](versecore::TextScreen& s) {
         s.setColor(14);
         s.printLine("one");
         s.clear();
         // clear starts a new line instead of a home address, and so does byte 11 before the 3.
         s.printText("two\x0b" "3");
       },
       "one<cr><ind>two<cr><ind>3"},
      {"cursor moves show nothing until a glyph", teletype(),
       [](versecore::TextScreen& s) {
         // Bytes between glyphs send nothing of their own; only when c and d arrive does the
         // display write line ends and three blanks to reach their cells.
         s.printText("\x0b" "ab\x1f\x1f\x1c" "c\x1e\x1d" "d");
       },
       "<cr><ind>ab<cr><ind><cr><ind>   c<cr><ind>   d"},
  };
  for (const auto& c : cases) {
    WriteLog log;
    const TokenCodes codes(c.terminal);
    VtDisplay display(log, codes, {10, 25, {25, 1}});
    versecore::TextScreen screen(display);
    c.print(screen);
    screen.restoreAtExit();
    EXPECT_EQ(log.all(), c.bytes) << c.what;
  }
}

// cp437CodePoint and appendCp437Utf8 must agree for each byte listed. Byte 0 shows as a space,
// byte 255 as a no-break space, and control values map to picture glyphs.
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
