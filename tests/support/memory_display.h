// MemoryDisplay: a Display kept in memory as a grid of cells, with the cursor,
// its visibility, the bells sounded and the number of glyph writes. Tests and
// fuzz targets drive the screen model on it and look at what it shows. Any
// request outside the grid throws std::out_of_range, so a fault of the screen
// model shows up as an exception.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "versecore/ports/display.h"

namespace versecore {

struct DisplayCell {
  char glyph = ' ';
  Attribute attribute = 7;
};

class MemoryDisplay final : public Display {
 public:
  using Cell = DisplayCell;

  // A display of `columns` by `rows` (rows at least 2) whose cells all hold
  // `fill`, with the cursor visible at `start`.
  MemoryDisplay(int columns, int rows, Position start, Cell fill = {});

  int columns() const override { return columns_; }
  int rows() const override { return rows_; }
  Position startCursor() const override { return start_; }
  void putGlyphs(Position at, std::string_view glyphs, Attribute attribute) override;
  void scrollUp(int top, int bottom, Attribute attribute) override;
  void blankRows(int top, int bottom, Attribute attribute) override;
  void placeCursor(Position at) override;
  void hideCursor() override { cursorVisible_ = false; }
  void handBack(Position at) override;
  void bell() override { ++bells_; }
  void flush() override { ++flushes_; }

  const Cell& cell(Position at) const;
  // The W glyph bytes of `row`.
  std::string rowText(int row) const;
  // The W glyph bytes of `row` without trailing blanks.
  std::string trimmedRowText(int row) const;

  Position cursor() const { return cursor_; }
  bool cursorVisible() const { return cursorVisible_; }
  bool handedBack() const { return handedBack_; }
  int bells() const { return bells_; }
  int glyphWrites() const { return glyphWrites_; }
  int scrolls() const { return scrolls_; }
  int flushes() const { return flushes_; }

 private:
  Cell& at(Position p);
  void checkRows(int top, int bottom) const;

  int columns_;
  int rows_;
  Position start_;
  std::vector<Cell> cells_;
  Position cursor_;
  bool cursorVisible_ = true;
  bool handedBack_ = false;
  int bells_ = 0;
  int glyphWrites_ = 0;
  int scrolls_ = 0;
  int flushes_ = 0;
};

}  // namespace versecore
