// The codes read from named entries of the installed terminal database, and
// what a display drawn with them sends: addressing from row and column 0,
// padding dropped, codes a terminal lacks left empty.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "capture_stream.h"
#include "core/vt_display.h"
#include "host/terminfo_codes.h"
#include "versecore/text_screen.h"

namespace {

using versecore::TerminalCodes;
using versecore::TerminfoCodes;
using Plain = TerminalCodes::Plain;
using Parameterised = TerminalCodes::Parameterised;

// A descriptor that is no terminal, so that nothing is read from the test's own.
constexpr int kNoTerminal = -1;

// Each entry is loaded by name with the descriptor that is no terminal. An unknown name gives
// every code empty, 0 colours and no last-cell scroll, while dumb keeps only the carriage return
// and reports that its last cell scrolls.
TEST(TerminfoCodes, NamedEntriesOfTheDatabase) {
  struct Case {
    const char* name;
    const char* cursorAddress;  // row 4, column 1
    const char* scrollRegion;   // rows 0 to 23
    const char* foreground;     // colour 12
    const char* blink;
    const char* carriageReturn;
    const char* askCursorPosition;
    // The number the entry reports; 0 where it gives none, as for vt100 and dumb.
    int colours;
    bool lastCellScrolls;
  };
  const Case cases[] = {
      {"xterm-256color", "\x1b[5;2H", "\x1b[1;24r", "\x1b[94m", "\x1b[5m", "\r", "\x1b[6n", 256, false},
      {"ansi", "\x1b[5;2H", "", "\x1b[3" "12m", "\x1b[5m", "\r", "\x1b[6n", 8, true},
      {"vt100", "\x1b[5;2H", "\x1b[1;24r", "", "\x1b[5m", "\r", "\x1b[6n", 0, false},  // padding dropped
      {"dumb", "", "", "", "", "\r", "", 0, true},
      {"no-such-terminal-anywhere", "", "", "", "", "", "", 0, false},
  };
  for (const auto& c : cases) {
    const TerminfoCodes codes = TerminfoCodes::load(c.name, kNoTerminal);
    // Rows and columns are passed from 0, so row 4, column 1 comes out as the 1-based 5;2.
    EXPECT_EQ(codes.code(Parameterised::kCursorAddress, 4, 1), c.cursorAddress) << c.name;
    EXPECT_EQ(codes.code(Parameterised::kScrollRegion, 0, 23), c.scrollRegion) << c.name;
    // Colour 12 is 94 on xterm; on ansi the parameter follows a 3 as given, and vt100 has no
    // foreground code at all.
    EXPECT_EQ(codes.code(Parameterised::kForeground, 12), c.foreground) << c.name;
    EXPECT_EQ(codes.code(Plain::kBlink), c.blink) << c.name;
    EXPECT_EQ(codes.code(Plain::kCarriageReturn), c.carriageReturn) << c.name;
    EXPECT_EQ(codes.code(Plain::kAskCursorPosition), c.askCursorPosition) << c.name;
    EXPECT_EQ(codes.colours(), c.colours) << c.name;
    EXPECT_EQ(codes.lastCellScrolls(), c.lastCellScrolls) << c.name;
  }
}

TEST(TerminfoCodes, WithoutNameTheEntryTermNames) {
  // Copied at once, since setenv may leave the pointer getenv returned no longer valid.
  const char* saved = std::getenv("TERM");
  const std::string before = saved == nullptr ? "" : saved;
  ::setenv("TERM", "dumb", 1);
  const TerminfoCodes dumb = TerminfoCodes::load(nullptr, kNoTerminal);
  ::setenv("TERM", "xterm-256color", 1);
  const TerminfoCodes xterm = TerminfoCodes::load(nullptr, kNoTerminal);
  if (saved == nullptr)
    ::unsetenv("TERM");
  else
    ::setenv("TERM", before.c_str(), 1);
  EXPECT_EQ(dumb.code(Parameterised::kCursorAddress, 0, 0), "");
  // The origin 0,0 becomes 1;1 on xterm; dumb has no cursor address, so its code is empty.
  EXPECT_EQ(xterm.code(Parameterised::kCursorAddress, 0, 0), "\x1b[1;1H");
}

TEST(TerminfoCodes, PaddingIsDropped) {
  struct Case {
    const char* code;
    const char* plain;
  };
  const Case cases[] = {
      {"\x1b[5;2H$<5>", "\x1b[5;2H"}, {"$<2*/>x", "x"},      {"a$<1.5>b$<3>", "ab"},
      {"$<>", "$<>"},                 {"a$<5", "a$<5"},      {"$5>", "$5>"},
      {"$<x>", "$<x>"},               {"", ""},
  };
  // Each $<...> holding a number, with an optional . * or /, is removed. An empty, unclosed,
  // unopened or non-numeric one stays as written, and empty input stays empty.
  for (const auto& c : cases) EXPECT_EQ(versecore::withoutPadding(c.code), c.plain) << c.code;
}

// The whole road: the screen model, a display and a real entry.
TEST(TerminfoCodes, ScreenOnXtermAndOnADumbTerminal) {
  const TerminfoCodes xterm = TerminfoCodes::load("xterm-256color", kNoTerminal);
  const TerminfoCodes dumb = TerminfoCodes::load("dumb", kNoTerminal);
  testsupport::CaptureStream onXterm;
  testsupport::CaptureStream onDumb;
  {
    // Both displays are 80 by 25; the xterm cursor starts on row 3 and the dumb one on row 25. The
    // block ends displays and screens before their bytes are read.
    versecore::VtDisplay xtermDisplay(onXterm, xterm, {80, 25, {3, 1}});
    versecore::VtDisplay dumbDisplay(onDumb, dumb, {80, 25, {25, 1}});
    versecore::TextScreen xtermScreen(xtermDisplay);
    versecore::TextScreen dumbScreen(dumbDisplay);
    // Both screens get the same calls: colour 30, a line opening with byte 1, a raw ESC sequence
    // with a bell, then restoreAtExit.
    for (versecore::TextScreen* screen : {&xtermScreen, &dumbScreen}) {
      screen->setColor(30);
      screen->printLine("\x01 In the beginning");
      screen->printText("\x1b[31m\a");
      screen->restoreAtExit();
    }
  }
  const std::string& x = onXterm.bytes();
  // On xterm the cursor is hidden, the text addressed to row 3 column 1, and colour 30, that is 16
  // plus 14, sent as blink with foreground 93 on background 40. Byte 1 appears as its smiling-face
  // glyph in UTF-8, and the cursor is shown again at the end.
  EXPECT_NE(x.find("\x1b[?25l"), std::string::npos);
  EXPECT_NE(x.find("\x1b[3;1H"), std::string::npos);
  EXPECT_NE(x.find("\x1b[5m\x1b[93m\x1b[40m\xe2\x98\xba In the beginning"), std::string::npos);
  EXPECT_NE(x.find("\xe2\x86\x90[31m\a"), std::string::npos);  // ESC as its glyph, then the bell
  EXPECT_NE(x.find("\x1b[?25h"), std::string::npos);
  // Dumb has no address, colour or cursor codes, so only glyphs and a line end arrive, and
  // restoreAtExit adds nothing.
  EXPECT_EQ(onDumb.bytes(), "\xe2\x98\xba In the beginning\r\n\xe2\x86\x90[31m\a");
}

}  // namespace
