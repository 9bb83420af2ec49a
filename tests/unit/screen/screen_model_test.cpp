// The screen target on an in-memory display: cursor, print window, wrapping,
// control bytes, the first-operation scroll, colours and the hidden cursor.
#include <gtest/gtest.h>

#include <string>

#include "memory_display.h"
#include "versecore/run_error.h"
#include "versecore/text_screen.h"

namespace {

using versecore::MemoryDisplay;
using versecore::Position;
using versecore::TextScreen;

// A display of 80 by 25 with every row marked by a letter in its first cell,
// so that scrolling and blanking show.
struct Console {
  // Every row of the display starts with a letter in attribute 3, so row 25 shows "Y". The print
  // window is rows 1 to 24: scrolling moves only those rows, and row 25 keeps its "Y".
  explicit Console(Position start, int columns = 80, int rows = 25)
      : display(columns, rows, start), screen(display) {
    for (int row = 1; row <= rows; ++row)
      display.putGlyphs({row, 1}, std::string(1, static_cast<char>('A' + row - 1)), 3);
  }
  // Trailing blanks are trimmed, so a blanked row reads as an empty string.
  std::string row(int r) const { return display.trimmedRowText(r); }
  MemoryDisplay display;
  TextScreen screen;
};

// Text that does not fit the rest of a row starts on a new row when the cursor is not at column 1.
// For example, 50 bytes from column 41 go to row 2, while 40 bytes fit exactly. Text longer than a
// row then wraps every 80 bytes.
TEST(ScreenModel, LongLinesWrapWithTheFullRowRule) {
  struct Case {
    const char* name;
    std::string before;  // printText from column 1 of row 1
    std::string line;    // then printLine
    std::string rows[5];
    Position cursor;
  };
  const std::string w80(80, 'x');
  const std::string s300(300, 'y');
  const Case cases[] = {
      {"exactly W bytes fill one row", "", w80, {w80, "B", "C"}, {2, 1}},
      {"W + 1 bytes take two rows", "", w80 + "z", {w80, "z", "C"}, {3, 1}},
      {"empty line", "", "", {"A", "B"}, {2, 1}},
      {"300 bytes from column 5",
       "abcd",
       s300,
       {"abcd", std::string(80, 'y'), std::string(80, 'y'), std::string(80, 'y'), std::string(60, 'y')},
       {6, 1}},
      {"50 bytes from column 41 start a new row", std::string(40, 'a'), std::string(50, 'b'),
       {std::string(40, 'a'), std::string(50, 'b'), "C"}, {3, 1}},
      {"40 bytes from column 41 fit", std::string(40, 'a'), std::string(40, 'b'),
       {std::string(40, 'a') + std::string(40, 'b'), "B"}, {2, 1}},
  };
  for (const auto& c : cases) {
    Console con({1, 1});
    con.screen.printText(c.before);
    con.screen.printLine(c.line);
    // The loop stops at the first empty expected row, so rows the case does not list are left
    // unchecked.
    for (int r = 0; r < 5 && !c.rows[r].empty(); ++r) EXPECT_EQ(con.row(r + 1), c.rows[r]) << c.name << " row " << r + 1;
    EXPECT_EQ(con.display.cursor(), c.cursor) << c.name;
  }
}

// A full row leaves the cursor at column 81 and does not touch the next row. Only the next glyph,
// or a line end, moves the cursor down.
TEST(ScreenModel, FullRowWaitsForTheNextGlyphOrLineEnd) {
  Console con({3, 1});
  con.screen.printText(std::string(80, 'x'));
  EXPECT_EQ(con.display.cursor(), (Position{3, 81}));
  EXPECT_EQ(con.row(4), "D");
  con.screen.printText("y");  // no room: a line end first, then the glyph
  EXPECT_EQ(con.row(4), "y");
  EXPECT_EQ(con.display.cursor(), (Position{4, 2}));
}

// Tabs go to the next column of the form 8k+1, and bytes 28 to 31 move the cursor one cell. None
// of these ever scrolls: at the edges of the window the cursor stays put, except that 28 and 29
// wrap to the next or previous row. On a full row (column 81), 29 goes back to column 80.
TEST(ScreenModel, ControlBytesMoveTheCursor) {
  struct Case {
    const char* name;
    Position start;
    std::string text;
    Position cursor;
  };
  const std::string full(80, 'f');
  const Case cases[] = {
      {"tab at column 5", {5, 1}, "abcd\t", {5, 9}},
      {"tab at column 9", {5, 1}, "abcdefgh\t", {5, 17}},
      {"tab at column 1", {5, 1}, "\t", {5, 9}},
      {"tab at column 73 fills the row", {5, 1}, std::string(72, 'a') + "\t", {5, 81}},
      {"tab on a full row", {5, 1}, full + "\t", {6, 9}},
      {"bell does not move", {5, 3}, "\a", {5, 3}},
      {"byte 8 is a glyph", {5, 3}, "\b", {5, 4}},
      {"byte 11 goes home", {7, 9}, "\v", {1, 1}},
      {"byte 12 goes home", {7, 9}, "\f", {1, 1}},
      {"line feed", {7, 9}, "\n", {8, 1}},
      {"carriage return", {7, 9}, "\r", {8, 1}},
      {"CR LF is two line ends", {7, 9}, "\r\n", {9, 1}},
      {"28 right", {5, 10}, "\x1c", {5, 11}},
      {"28 from column W", {5, 80}, "\x1c", {6, 1}},
      {"28 from a full row", {5, 1}, full + "\x1c", {6, 1}},
      {"28 on the bottom row of the window", {24, 80}, "\x1c", {24, 80}},
      {"29 left", {5, 10}, "\x1d", {5, 9}},
      {"29 from column 1", {5, 1}, "\x1d", {4, 80}},
      {"29 on the top row", {1, 1}, "\x1d", {1, 1}},
      {"29 from a full row", {5, 1}, full + "\x1d", {5, 80}},
      {"30 up", {5, 10}, "\x1e", {4, 10}},
      {"30 on the top row", {1, 10}, "\x1e", {1, 10}},
      {"31 down", {5, 10}, "\x1f", {6, 10}},
      {"31 on the bottom row of the window", {24, 10}, "\x1f", {24, 10}},
      {"byte 0 is a glyph", {5, 1}, std::string("\0", 1), {5, 2}},
      {"byte 27 is a glyph", {5, 1}, "\x1b", {5, 2}},
  };
  for (const auto& c : cases) {
    Console con(c.start);
    con.screen.printText(c.text);
    EXPECT_EQ(con.display.cursor(), c.cursor) << c.name;
    EXPECT_EQ(con.display.scrolls(), 0) << c.name;
  }
}

// Every byte, including 0, 8, 27, 127, 128, 255 and 26, is stored in its cell unchanged.
TEST(ScreenModel, GlyphBytesAreShownAsTheyAre) {
  Console con({5, 1});
  const std::string bytes("a\0\b\x1b\x7f\x80\xff\x1a", 8);
  con.screen.printText("abcd" + bytes);
  EXPECT_EQ(con.display.rowText(5).substr(0, 12), "abcd" + bytes);
}

// The blanks a tab prints carry the current attribute, just as the glyph after them does.
TEST(ScreenModel, TabPrintsBlanksInTheAttribute) {
  Console con({5, 1});
  con.screen.setColor(14);
  con.screen.printText("abcd\tX");
  EXPECT_EQ(con.row(5), "abcd    X");
  for (int column = 5; column <= 9; ++column)
    EXPECT_EQ(con.display.cell({5, column}).attribute, 14) << column;
}

TEST(ScreenModel, TabWrapsOnNarrowDisplays) {
  // W = 50: from column 49 the blanks fill the row and go on at the next row
  // until column 9.
  Console con({5, 1}, 50, 25);
  con.screen.printText(std::string(48, 'a') + "\tZ");
  EXPECT_EQ(con.row(5), std::string(48, 'a'));
  EXPECT_EQ(con.row(6), "        Z");
}

// Each bell counts once and leaves neither a cell nor a cursor move.
TEST(ScreenModel, BellSoundsAndLeavesTheScreen) {
  Console con({5, 1});
  con.screen.printText("ab\acd\a");
  EXPECT_EQ(con.display.bells(), 2);
  EXPECT_EQ(con.row(5), "abcd");
}

// Byte 12 blanks rows 1 to 24 in the current attribute, 2, and leaves row 25 with its own text and
// attribute. Starting on row 10 avoids the first-operation scroll.
TEST(ScreenModel, Byte12BlanksTheWindowOnlyAndPrintingGoesOn) {
  Console con({10, 1});
  con.screen.setColor(2);
  con.screen.printText("abc\fxyz");
  EXPECT_EQ(con.row(1), "xyz");
  for (int row = 2; row <= 24; ++row) EXPECT_EQ(con.row(row), "") << row;
  EXPECT_EQ(con.display.cell({24, 1}).attribute, 2);
  EXPECT_EQ(con.row(25), "Y");
  EXPECT_EQ(con.display.cell({25, 1}).attribute, 3);
}

TEST(ScreenModel, Byte11GoesHomeWithoutBlanking) {
  Console con({10, 1});
  con.screen.printText("abc\vxy");
  EXPECT_EQ(con.row(1), "xy");
  EXPECT_EQ(con.row(10), "abc");
}

// Each line end on row 24 scrolls the window instead of moving the cursor. After two scrolls, "A"
// and "B" are gone, "one" has moved from row 23 to row 21, and row 24 is blank in attribute 4.
TEST(ScreenModel, ScrollingKeepsTheLastRow) {
  Console con({23, 1});
  con.screen.setColor(4);
  con.screen.printLine("one");   // row 23, cursor to 24
  con.screen.printLine("two");   // row 24, scroll
  con.screen.printLine("three"); // row 24, scroll
  EXPECT_EQ(con.display.scrolls(), 2);
  EXPECT_EQ(con.row(1), "C");
  EXPECT_EQ(con.row(21), "one");
  EXPECT_EQ(con.row(22), "two");
  EXPECT_EQ(con.row(23), "three");
  EXPECT_EQ(con.row(24), "");
  EXPECT_EQ(con.display.cell({24, 1}).attribute, 4);
  EXPECT_EQ(con.row(25), "Y");
  EXPECT_EQ(con.display.cursor(), (Position{24, 1}));
}

// A cursor starting on row 25, below the window, makes the first operation scroll once and move to
// row 24 in the same column. For a line end this adds to the scroll the line end itself makes on
// row 24, giving 2. A colour change scrolls but prints nothing, so the cursor stays visible. Empty
// text is no operation.
TEST(ScreenModel, FirstOperationScrollsWhenStartingOnTheLastRow) {
  struct Case {
    const char* name;
    void (*operation)(TextScreen&);
    int scrolls;
    Position cursor;
    bool cursorVisible;
    const char* firstRow;
  };
  const Case cases[] = {
      {"glyph", [](TextScreen& s) { s.printText("x"); }, 1, {24, 11}, false, "B"},
      {"line end", [](TextScreen& s) { s.printLine(""); }, 2, {24, 1}, false, "C"},
      {"colour change", [](TextScreen& s) { s.setColor(1); }, 1, {24, 10}, true, "B"},
      {"clear", [](TextScreen& s) { s.clear(); }, 1, {1, 1}, false, ""},
      {"empty text does nothing", [](TextScreen& s) { s.printText(""); }, 0, {25, 10}, true, "A"},
  };
  for (const auto& c : cases) {
    Console con({25, 10});
    c.operation(con.screen);
    EXPECT_EQ(con.display.scrolls(), c.scrolls) << c.name;
    EXPECT_EQ(con.display.cursor(), c.cursor) << c.name;
    EXPECT_EQ(con.display.cursorVisible(), c.cursorVisible) << c.name;
    EXPECT_EQ(con.row(1), c.firstRow) << c.name;
    // Clear blanks every row, including row 25, so that row is checked only when the cursor did
    // not go home.
    if (c.cursor.row != 1) {
      EXPECT_EQ(con.row(25), "Y") << c.name;
    }
  }
}

// The first scroll blanks row 24 and moves its "X" up to row 23. The glyph lands at column 10 of
// row 24, and later output does not scroll again.
TEST(ScreenModel, GlyphAfterFirstOperationScrollLandsOnRowAboveTheLast) {
  Console con({25, 10});
  con.screen.printText("x");
  EXPECT_EQ(con.row(23), "X");
  EXPECT_EQ(con.row(24), "         x");
  EXPECT_EQ(con.row(25), "Y");
  con.screen.printText("y");
  EXPECT_EQ(con.display.scrolls(), 1);  // only once
}

TEST(ScreenModel, NoScrollWhenStartingAboveTheLastRow) {
  Console con({24, 1});
  con.screen.printText("x");
  EXPECT_EQ(con.display.scrolls(), 0);
  EXPECT_EQ(con.row(24), "x");
}

// Colours 0 to 15 are the attribute itself. Colours 16 to 31 add 128, so 30 gives 14 + 128 = 142.
TEST(ScreenModel, ColoursAndBlinkMakeTheAttribute) {
  struct Case {
    std::int16_t color;
    versecore::Attribute attribute;
  };
  const Case cases[] = {{0, 0}, {1, 1}, {4, 4}, {7, 7}, {14, 14}, {15, 15}, {16, 128}, {30, 142}, {31, 143}};
  for (const auto& c : cases) {
    Console con({5, 1});
    con.screen.printText("a");
    con.screen.setColor(c.color);
    con.screen.printText("b");
    // 7 is the attribute of output made before any colour is set.
    EXPECT_EQ(con.display.cell({5, 1}).attribute, 7) << c.color;  // no glyph already shown changes
    EXPECT_EQ(con.display.cell({5, 2}).attribute, c.attribute) << c.color;
  }
}

// Starting on row 25, setColor(12) already does the first-operation scroll. The refused colour
// leaves the attribute at 12 and causes no further scroll.
TEST(ScreenModel, ColourOutOfRangeRaisesAndChangesNothing) {
  for (std::int16_t bad : {std::int16_t{32}, std::int16_t{-1}}) {
    Console con({25, 1});
    con.screen.setColor(12);
    const int scrolls = con.display.scrolls();
    try {
      con.screen.setColor(bad);
      ADD_FAILURE() << "no error for colour " << bad;
    } catch (const versecore::RunError& e) {
      EXPECT_EQ(e.code, versecore::errors::kIllegalFunctionCall) << bad;
    }
    con.screen.printText("a");
    EXPECT_EQ(con.display.cell({24, 1}).attribute, 12) << bad;
    EXPECT_EQ(con.display.scrolls(), scrolls) << bad;
  }
}

// The range check comes before the first-operation scroll, so a refused colour leaves the cursor
// on row 25.
TEST(ScreenModel, ColourOutOfRangeBeforeAnyOutputDoesNotScroll) {
  Console con({25, 1});
  EXPECT_THROW(con.screen.setColor(32), versecore::RunError);
  EXPECT_EQ(con.display.scrolls(), 0);
  EXPECT_EQ(con.display.cursor(), (Position{25, 1}));
}

// Colour 17 gives 1 + 128 = 129. Clear blanks all 25 rows in that attribute and sends the cursor
// home to row 1.
TEST(ScreenModel, ClearBlanksAllRowsInTheAttribute) {
  Console con({12, 30});
  con.screen.setColor(17);
  con.screen.clear();
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(con.row(row), "") << row;
    EXPECT_EQ(con.display.cell({row, 80}).attribute, 129) << row;
  }
  con.screen.printLine("top");
  EXPECT_EQ(con.row(1), "top");
  EXPECT_EQ(con.display.cursor(), (Position{2, 1}));
}

TEST(ScreenModel, MessagesBeforeAnyColourAreLightGrey) {
  // The display starts full of "#" in attribute 0x1E, which shows which cells the screen writes.
  versecore::MemoryDisplay display(80, 25, {3, 1}, {'#', 0x1E});
  TextScreen screen(display);
  screen.printLine("hello");
  EXPECT_EQ(display.cell({3, 1}).attribute, 7);
  // A line end writes nothing into the rest of the row.
  EXPECT_EQ(display.cell({3, 6}).attribute, 0x1E);  // the rest of the row keeps what it showed
  EXPECT_EQ(display.rowText(3).substr(0, 7), "hello##");
}

// glyphWrites counts calls to the display. Text is split only where it wraps or meets a line end,
// and control bytes that show as glyphs stay inside the piece.
TEST(ScreenModel, TextThatFitsIsWrittenInOnePiece) {
  struct Case {
    const char* name;
    Position start;
    std::string text;
    int writes;
  };
  const Case cases[] = {
      {"fits the rest of the row", {5, 11}, std::string(70, 'a'), 1},
      {"whole row", {5, 1}, std::string(80, 'a'), 1},
      {"wraps once", {5, 1}, std::string(81, 'a'), 2},
      {"split by a line end", {5, 1}, "abc\ndef", 2},
      {"glyph-only control bytes stay in the piece", {5, 1}, "a\b\x1b\x01z", 1},
  };
  for (const auto& c : cases) {
    Console con(c.start);
    const int before = con.display.glyphWrites();
    con.screen.printText(c.text);
    EXPECT_EQ(con.display.glyphWrites() - before, c.writes) << c.name;
  }
}

// Printing hides the cursor. restoreAtExit shows it again at its last position and hands the
// display back.
TEST(ScreenModel, CursorHiddenWhilePrintingAndShownAtTheEnd) {
  Console con({5, 1});
  EXPECT_TRUE(con.display.cursorVisible());
  con.screen.printText("abc");
  EXPECT_FALSE(con.display.cursorVisible());
  EXPECT_EQ(con.display.cursor(), (Position{5, 4}));
  con.screen.restoreAtExit();
  EXPECT_TRUE(con.display.handedBack());
  EXPECT_TRUE(con.display.cursorVisible());
  EXPECT_EQ(con.display.cursor(), (Position{5, 4}));
}

// A screen that never printed is not handed back at exit.
TEST(ScreenModel, UnusedScreenIsNotHandedBack) {
  Console con({5, 1});
  con.screen.restoreAtExit();
  EXPECT_FALSE(con.display.handedBack());
}

// writeUnfitted skips the fitting rule and wraps inside the text. On row 24 the wrap scrolls,
// which moves the first part to row 23, and the later lineEnd scrolls again.
TEST(ScreenModel, UnfittedTextAndLineEndForTheRunsReport) {
  Console con({24, 1});
  EXPECT_TRUE(con.screen.isScreen());
  con.screen.printText(std::string(70, 'a'));
  con.screen.writeUnfitted("File not found");  // no line end first: wraps
  EXPECT_EQ(con.row(23), std::string(70, 'a') + "File not f");
  EXPECT_EQ(con.row(24), "ound");
  con.screen.lineEnd();  // on the bottom row of the window: scrolls
  EXPECT_EQ(con.row(22), std::string(70, 'a') + "File not f");
  EXPECT_EQ(con.row(23), "ound");
  EXPECT_EQ(con.row(25), "Y");
  EXPECT_EQ(con.display.cursor(), (Position{24, 1}));
}

// The number's own leading blank separates it from the text. One blank follows it before the line
// end, and the 44th cell is still blank.
TEST(ScreenModel, NumberLineEndsWithABlankAndALineEnd) {
  Console con({3, 1});
  con.screen.printText("Total verses found in VORQUOTE.VQT are");
  con.screen.printNumberLine(365.0f);
  EXPECT_EQ(con.display.rowText(3).substr(0, 44), "Total verses found in VORQUOTE.VQT are 365  ");
  EXPECT_EQ(con.display.cursor(), (Position{4, 1}));
}

// On a 10 by 2 display the window is row 1 alone, so each scroll just blanks that row. "abc" is
// blanked by its own line end, and after the 10 digits fill the row, "xy" wraps onto the blanked
// row.
TEST(ScreenModel, OneRowWindowScrollsByBlanking) {
  Console con({2, 1}, 10, 2);
  con.screen.printLine("abc");
  EXPECT_EQ(con.row(1), "");
  EXPECT_EQ(con.row(2), "B");
  con.screen.printText("0123456789xy");
  EXPECT_EQ(con.row(1), "xy");
  EXPECT_EQ(con.row(2), "B");
}

}  // namespace
