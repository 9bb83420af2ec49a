// VtDisplay: a Display drawn on a character terminal with the control codes
// the terminal itself names (TerminalCodes), written to an OutputStream, one
// write per flush. Glyphs go out in the forms of a GlyphSet, the UTF-8 form of
// their PC code page 437 character unless told otherwise, so no byte printed
// ever reaches the terminal as a control byte.
//
// Colours: the PC palette maps to the terminal's colours (PC 1 blue is the
// terminal's 4, PC 4 red its 1); with 16 colours or more the bright colours
// 8 to 15 are the terminal's 8 to 15, with fewer they are the dark ones in
// bold. The background is always painted explicitly; blink is the terminal's
// blink. Each attribute starts from all attributes off.
//
// A cursor column of W + 1 is shown at column W. Scrolling a range of rows
// uses a scroll region for the moment of the scroll; a terminal without one
// deletes the top row and inserts the bottom one; failing that the whole
// screen scrolls (rows outside the range are then not kept).
//
// Every effect the terminal has no code for is left out. A terminal without
// cursor addressing (a teletype, TERM=dumb) is written to as a sequence of
// lines: a glyph on a later row starts new lines, one per row, a glyph to the
// left of or above the last one starts one new line, a glyph further right
// is reached with blanks; cursor moves and blanking show nothing. Line ends
// are the terminal's carriage return and scroll-forward codes, CR and LF when
// it names none.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "core/glyph_set.h"
#include "versecore/ports/display.h"
#include "versecore/ports/terminal_codes.h"

namespace versecore {

class OutputStream;

class VtDisplay : public Display {
 public:
  struct Geometry {
    int columns = 80;
    int rows = 25;
    Position start{25, 1};
  };

  // `geometry` is brought into range: at least 1 column and 2 rows, the start
  // cursor inside them. `codes` must outlive the display.
  VtDisplay(OutputStream& sink, const TerminalCodes& codes, Geometry geometry);

  int columns() const override { return geometry_.columns; }
  int rows() const override { return geometry_.rows; }
  Position startCursor() const override { return geometry_.start; }
  void putGlyphs(Position at, std::string_view glyphs, Attribute attribute) override;
  void scrollUp(int top, int bottom, Attribute attribute) override;
  void blankRows(int top, int bottom, Attribute attribute) override;
  void placeCursor(Position at) override;
  void hideCursor() override;
  // Cursor at the print position and shown, attributes reset so that the
  // shell's prompt is not coloured.
  void handBack(Position at) override;
  // From now on the terminal is written to as a sequence of lines from where
  // its cursor stands (as one without cursor addressing): the rows
  // remembered no longer say where things are on the screen (the terminal
  // was resized, or the shell wrote on it while the process was stopped).
  void writeLinesFromHere();
  void bell() override;
  void flush() override;

  // The forms the glyphs go out in from now on.
  void useGlyphs(GlyphSet glyphs) { glyphs_ = std::move(glyphs); }

  // Bytes that hand the terminal back from any state this display leaves it
  // in, even in the middle of a write: cancel a half-written sequence (CAN),
  // drop the scroll region keeping the cursor, reset attributes, show the
  // cursor, and CR LF so that the shell's prompt starts on a row of its own.
  std::string restoreBytes() const;
  // The same without the CR LF: the terminal handed over while the process
  // is stopped.
  std::string suspendBytes() const;
  // Bytes that take the terminal again after a stop: the cursor hidden, the
  // attribute in force set again, the cursor back where the drawing goes on.
  // Nothing before the first output.
  std::string resumeBytes() const;

 protected:
  // Called once, just before the first bytes go to the terminal.
  virtual void beforeFirstOutput() {}

 private:
  using Plain = TerminalCodes::Plain;
  using Parameterised = TerminalCodes::Parameterised;

  std::string cursorAddress(Position at) const;
  void moveTo(Position at);
  void lineEndsTo(Position at);
  void useAttribute(Attribute attribute);
  void scrollRows(int top, int bottom);
  // The code that lets the whole screen scroll again. Where the terminal's
  // region code is the ANSI one, its form without rows, which stays right
  // when the terminal is resized while the program runs; else the region of
  // the start size.
  static std::string wholeScreenRegionCode(const TerminalCodes& codes, int rows);

  OutputStream& sink_;
  const TerminalCodes& codes_;
  Geometry geometry_;
  bool addressable_;
  std::string wholeScreenRegion_;
  GlyphSet glyphs_;
  std::string pending_;
  bool wroteAny_ = false;
  bool attributeKnown_ = false;
  Attribute attribute_ = 0;
  bool positionKnown_ = false;
  // Where the terminal's cursor stands; without cursor addressing, the row
  // and column of the line being written.
  Position position_;
};

// The codes that put a PC attribute in force on a terminal with `terminal`'s
// codes (see the colour rules above).
std::string attributeCodes(const TerminalCodes& terminal, Attribute attribute);

}  // namespace versecore
