/*
 * Keeps a display as a row-major grid of cells with 1-based positions, where every read, write,
 * scroll and cursor move is range-checked and throws std::out_of_range when outside the grid.
 * Writes go through the private at(), which reuses the checked cell(). putGlyphs, scrollUp and
 * blankRows change cells; placeCursor and handBack move the cursor, and handBack also shows it and
 * records the hand-back.
 */
#include "memory_display.h"

#include <algorithm>
#include <stdexcept>

namespace versecore {

MemoryDisplay::MemoryDisplay(int columns, int rows, Position start, Cell fill)
    : columns_(columns), rows_(rows), start_(start), cursor_(start) {
  if (columns < 1 || rows < 2) throw std::invalid_argument("display too small");
  // The start cursor must lie on a cell (column at most W), although placeCursor later accepts W +
  // 1.
  if (start.row < 1 || start.row > rows || start.column < 1 || start.column > columns)
    throw std::out_of_range("start cursor outside the display");
  cells_.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), fill);
}

MemoryDisplay::Cell& MemoryDisplay::at(Position p) {
  return const_cast<Cell&>(static_cast<const MemoryDisplay&>(*this).cell(p));
}

const MemoryDisplay::Cell& MemoryDisplay::cell(Position p) const {
  if (p.row < 1 || p.row > rows_ || p.column < 1 || p.column > columns_)
    throw std::out_of_range("cell outside the display");
  // Row-major index: with W = 10, {2, 3} gives 1 * 10 + 2 = 12.
  return cells_[static_cast<std::size_t>(p.row - 1) * static_cast<std::size_t>(columns_) +
                static_cast<std::size_t>(p.column - 1)];
}

void MemoryDisplay::checkRows(int top, int bottom) const {
  if (top < 1 || bottom > rows_ || top > bottom) throw std::out_of_range("rows outside the display");
}

void MemoryDisplay::putGlyphs(Position p, std::string_view glyphs, Attribute attribute) {
  // The whole text must fit from p to the row's end: with W = 5, column 4 and 3 glyphs, 3 + 3 = 6
  // > 5 throws. Empty text throws too.
  if (glyphs.empty() || p.column - 1 + static_cast<long>(glyphs.size()) > columns_)
    throw std::out_of_range("glyphs do not fit in the row");
  ++glyphWrites_;
  for (char g : glyphs) {
    at(p) = Cell{g, attribute};
    ++p.column;
  }
}

void MemoryDisplay::scrollUp(int top, int bottom, Attribute attribute) {
  checkRows(top, bottom);
  ++scrolls_;
  const auto width = static_cast<std::ptrdiff_t>(columns_);
  auto rowStart = [&](int row) { return cells_.begin() + (row - 1) * width; };
  // Moves rows top + 1 to bottom up by one; when top equals bottom nothing is copied and that row
  // is only blanked.
  std::copy(rowStart(top + 1), rowStart(bottom + 1), rowStart(top));
  blankRows(bottom, bottom, attribute);
}

void MemoryDisplay::blankRows(int top, int bottom, Attribute attribute) {
  checkRows(top, bottom);
  for (int row = top; row <= bottom; ++row)
    for (int column = 1; column <= columns_; ++column) at({row, column}) = Cell{' ', attribute};
}

void MemoryDisplay::placeCursor(Position p) {
  // Column W + 1 is allowed for the cursor standing just past a full row.
  if (p.row < 1 || p.row > rows_ || p.column < 1 || p.column > columns_ + 1)
    throw std::out_of_range("cursor outside the display");
  cursor_ = p;
}

void MemoryDisplay::handBack(Position p) {
  placeCursor(p);
  cursorVisible_ = true;
  handedBack_ = true;
}

std::string MemoryDisplay::rowText(int row) const {
  std::string text;
  for (int column = 1; column <= columns_; ++column) text += cell({row, column}).glyph;
  return text;
}

std::string MemoryDisplay::trimmedRowText(int row) const {
  std::string text = rowText(row);
  // An all-blank row gives npos, and npos + 1 wraps to 0, so everything is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace versecore
