// VtDisplay: a Display drawn on a VT100/ANSI terminal by escape sequences
// written to an OutputStream, one write per flush. Plain ANSI sequences (cursor
// position, SGR colours, scroll region, cursor visibility) are understood by
// every terminal emulator in use, so no terminal database is needed. Glyphs go
// out as the UTF-8 form of their PC code page 437 character, so no byte
// printed ever reaches the terminal as a control byte. The PC palette maps to
// the ANSI colours (PC 1 blue is ANSI 4, PC 4 red is ANSI 1; 8 to 15 are the
// bright colours 90 to 97), the background is always painted explicitly and
// blink is SGR 5. A cursor column of W + 1 is shown at column W. Scrolling a
// range of rows sets a scroll region for the moment of the scroll only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "versecore/host/display.h"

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
  // cursor inside them.
  VtDisplay(OutputStream& sink, Geometry geometry);

  int columns() const override { return geometry_.columns; }
  int rows() const override { return geometry_.rows; }
  Position startCursor() const override { return geometry_.start; }
  void putGlyphs(Position at, std::string_view glyphs, Attribute attribute) override;
  void scrollUp(int top, int bottom, Attribute attribute) override;
  void blankRows(int top, int bottom, Attribute attribute) override;
  void placeCursor(Position at) override;
  void hideCursor() override;
  // Cursor at the print position and shown, attributes reset (SGR 0) so that
  // the shell's prompt is not coloured.
  void handBack(Position at) override;
  void bell() override;
  void flush() override;

  // Bytes that hand the terminal back from any state this display leaves it
  // in, even in the middle of a write: cancel a half-written sequence, drop the
  // scroll region keeping the cursor, reset attributes, show the cursor, and a
  // line end so that the shell's prompt starts on a row of its own.
  static std::string_view restoreBytes();

  // The select graphic rendition sequence for a PC attribute.
  static std::string sgrFor(Attribute attribute);

 protected:
  // Called once, just before the first bytes go to the terminal.
  virtual void beforeFirstOutput() {}

 private:
  void moveTo(Position at);
  void useAttribute(Attribute attribute);

  OutputStream& sink_;
  Geometry geometry_;
  std::string pending_;
  bool wroteAny_ = false;
  bool attributeKnown_ = false;
  Attribute attribute_ = 0;
  bool positionKnown_ = false;
  Position position_;
};

// The row and column of a terminal's cursor position report (ESC [ row ; col R)
// found in `answer`; the last complete report counts.
std::optional<Position> parseCursorPositionReport(std::string_view answer);

}  // namespace versecore
