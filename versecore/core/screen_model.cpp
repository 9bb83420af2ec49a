/*
 * Tracks the cursor of the print window and turns TextScreen requests into Display calls. write
 * splits its bytes into runs of glyphs, drawn with wrapping by putRun, and single control bytes
 * handled by control. newLine scrolls when the cursor is on the window's last row. begin applies
 * the first-operation rule once and hides the cursor on the first print, and endOperation places
 * the cursor and flushes only once something has begun.
 */
#include "core/screen_model.h"

#include <algorithm>
#include <string>

namespace versecore {

namespace {

constexpr unsigned char kBell = 7;
constexpr unsigned char kTab = 9;
constexpr unsigned char kLineFeed = 10;
constexpr unsigned char kHome = 11;
constexpr unsigned char kClearWindow = 12;
constexpr unsigned char kReturn = 13;
constexpr unsigned char kRight = 28;
constexpr unsigned char kLeft = 29;
constexpr unsigned char kUp = 30;
constexpr unsigned char kDown = 31;

bool actsOnScreen(unsigned char byte) {
  switch (byte) {
    case kBell:
    case kTab:
    case kLineFeed:
    case kHome:
    case kClearWindow:
    case kReturn:
    case kRight:
    case kLeft:
    case kUp:
    case kDown:
      return true;
    default:
      return false;
  }
}

}  // namespace

ScreenModel::ScreenModel(Display& display)
    : display_(display),
      columns_(std::max(1, display.columns())),
      rows_(std::max(2, display.rows())),
      cursor_(display.startCursor()) {
  cursor_.row = std::clamp(cursor_.row, 1, rows_);
  cursor_.column = std::clamp(cursor_.column, 1, columns_);
}

void ScreenModel::begin(bool printing, Attribute attribute) {
  if (!started_) {
    started_ = true;
    // A start cursor on row H lies outside the window, so the window scrolls once and the cursor
    // moves up to H - 1.
    if (cursor_.row == rows_) {
      display_.scrollUp(1, bottom(), attribute);
      cursor_.row = bottom();
    }
  }
  if (printing && !cursorHidden_) {
    cursorHidden_ = true;
    display_.hideCursor();
  }
}

void ScreenModel::endOperation() {
  if (!started_) return;
  display_.placeCursor(cursor_);
  display_.flush();
}

void ScreenModel::newLine(Attribute attribute) {
  if (cursor_.row >= bottom()) {
    display_.scrollUp(1, bottom(), attribute);
    cursor_.row = bottom();
  } else {
    ++cursor_.row;
  }
  cursor_.column = 1;
}

void ScreenModel::putRun(std::string_view glyphs, Attribute attribute) {
  while (!glyphs.empty()) {
    // The column may rest at W + 1, and the wrap happens only when another glyph arrives. With W
    // 80 and column 78, "ABCDE" puts "ABC" at 78 to 80, then "DE" at 1 and 2 of the next row.
    if (cursor_.column > columns_) newLine(attribute);
    const auto room = static_cast<std::size_t>(columns_ - cursor_.column + 1);
    const std::string_view piece = glyphs.substr(0, room);
    display_.putGlyphs(cursor_, piece, attribute);
    cursor_.column += static_cast<int>(piece.size());
    glyphs.remove_prefix(piece.size());
  }
}

void ScreenModel::tab(Attribute attribute) {
  // A display narrower than 8 columns has no stop but the full row (W + 1).
  const bool narrow = columns_ < 8;
  do {
    if (cursor_.column > columns_) newLine(attribute);
    // From column 5 this is 4 blanks to column 9. With W 20 and column 18 only 3 fit, so the loop
    // wraps and writes 8 more, reaching column 9 of the next row.
    const int toStop = 8 - (cursor_.column - 1) % 8;
    const int blanks = std::min(toStop, columns_ - cursor_.column + 1);
    putRun(std::string(static_cast<std::size_t>(blanks), ' '), attribute);
  } while ((cursor_.column - 1) % 8 != 0 && !(narrow && cursor_.column > columns_));
}

void ScreenModel::control(unsigned char byte, Attribute attribute) {
  switch (byte) {
    case kBell:
      display_.bell();
      break;
    case kTab:
      tab(attribute);
      break;
    case kLineFeed:
    case kReturn:
      newLine(attribute);
      break;
    case kHome:
      cursor_ = {1, 1};
      break;
    case kClearWindow:
      // Blanks only the window rows; clear blanks every row, row H included.
      display_.blankRows(1, bottom(), attribute);
      cursor_ = {1, 1};
      break;
    case kRight:
      // Right and Left wrap across row ends but stop at the window's corners.
      if (cursor_.column < columns_) {
        ++cursor_.column;
      } else if (cursor_.row < bottom()) {
        cursor_ = {cursor_.row + 1, 1};
      }
      break;
    case kLeft:
      if (cursor_.column > 1) {
        --cursor_.column;
      } else if (cursor_.row > 1) {
        cursor_ = {cursor_.row - 1, columns_};
      }
      break;
    case kUp:
      if (cursor_.row > 1) --cursor_.row;
      break;
    case kDown:
      if (cursor_.row < bottom()) ++cursor_.row;
      break;
    default:
      break;
  }
}

void ScreenModel::write(std::string_view bytes, Attribute attribute) {
  // An empty write does not count as the first operation.
  if (bytes.empty()) return;
  begin(true, attribute);
  while (!bytes.empty()) {
    const auto byte = static_cast<unsigned char>(bytes.front());
    if (actsOnScreen(byte)) {
      control(byte, attribute);
      bytes.remove_prefix(1);
      continue;
    }
    const auto runEnd = std::find_if(bytes.begin(), bytes.end(), [](char c) {
      return actsOnScreen(static_cast<unsigned char>(c));
    });
    const auto length = static_cast<std::size_t>(runEnd - bytes.begin());
    putRun(bytes.substr(0, length), attribute);
    bytes.remove_prefix(length);
  }
}

void ScreenModel::lineEnd(Attribute attribute) {
  begin(true, attribute);
  newLine(attribute);
}

void ScreenModel::clear(Attribute attribute) {
  begin(true, attribute);
  display_.blankRows(1, rows_, attribute);
  cursor_ = {1, 1};
}

void ScreenModel::beforeColorChange(Attribute attribute) {
  if (started_) return;
  begin(false, attribute);
}

void ScreenModel::restoreAtExit() {
  // Hands the display back at most once, and not at all if nothing ever reached it.
  if (!started_ || handedBack_) return;
  handedBack_ = true;
  display_.handBack(cursor_);
}

}  // namespace versecore
