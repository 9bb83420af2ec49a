// Display: the console's text display as the screen model drives it. A grid of
// W columns by H rows of cells, each holding a glyph byte of the PC screen code
// page and a colour attribute (blink x 128 + background x 16 + foreground),
// with a text cursor and a bell. Rows and columns count from 1. The screen
// model never asks a display to do anything outside the grid, except that the
// cursor column may stand at W + 1 (a full row); each display shows that as
// it can. A port: the host's terminal display (through VtDisplay) and the
// tests' memory display implement it.
#pragma once

#include <cstdint>
#include <string_view>

namespace versecore {

struct Position {
  int row = 1;
  int column = 1;
  friend bool operator==(const Position&, const Position&) = default;
};

using Attribute = std::uint8_t;

class Display {
 public:
  virtual ~Display() = default;

  virtual int columns() const = 0;  // W
  virtual int rows() const = 0;     // H
  // Where the display's cursor stood when the program started.
  virtual Position startCursor() const = 0;

  // Shows the glyph bytes from `at` rightwards, all in `attribute`; they fit
  // in the row.
  virtual void putGlyphs(Position at, std::string_view glyphs, Attribute attribute) = 0;
  // Moves rows top + 1 to bottom up one row (row top is lost); row bottom
  // becomes blank in `attribute`. Rows outside top to bottom do not change.
  virtual void scrollUp(int top, int bottom, Attribute attribute) = 0;
  // Blanks rows top to bottom in `attribute`.
  virtual void blankRows(int top, int bottom, Attribute attribute) = 0;

  // Puts the (possibly hidden) cursor at `at`.
  virtual void placeCursor(Position at) = 0;
  virtual void hideCursor() = 0;
  // At program end: the cursor shown again at `at`; the display belongs to the
  // system again.
  virtual void handBack(Position at) = 0;
  virtual void bell() = 0;

  // Makes everything asked so far visible; called at the end of each
  // operation of the screen model.
  virtual void flush() = 0;
};

}  // namespace versecore
