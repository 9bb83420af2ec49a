/*
 * VtDisplay turns Display calls into terminal bytes collected in pending_, and flush writes them
 * in one call, running beforeFirstOutput once before the first write. It remembers the cursor
 * position and the attribute in force, so moveTo and useAttribute add codes only on a change;
 * anything that leaves the terminal's cursor uncertain clears positionKnown_. Without cursor
 * addressing, moveTo turns moves into line ends and blanks. restoreBytes, suspendBytes and
 * resumeBytes build their bytes from this state without touching pending_.
 */
#include "core/vt_display.h"

#include <algorithm>
#include <array>

#include "versecore/cp437.h"
#include "versecore/ports/output_stream.h"

namespace versecore {

namespace {

// PC palette order (black, blue, green, cyan, red, magenta, brown, grey) to
// the terminal's colour order (black, red, green, yellow, blue, magenta, cyan,
// white).
constexpr std::array<int, 8> kTerminalColour = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr char kCancel = '\x18';

// The scroll region code of the ANSI terminals without rows: the whole
// screen, whatever size it has now.
constexpr std::string_view kAnsiWholeScreenRegion = "\x1b[r";

// A zero or negative count gives no blanks, so a glyph to the left on a line-written terminal adds
// none.
std::string blanks(int count) { return std::string(static_cast<std::size_t>(std::max(0, count)), ' '); }

}  // namespace

// Addressing counts as present when the cursor address code for 0, 0 is not empty. The region code
// is built in the initialiser, before the body clamps rows, so it clamps rows to at least 2 the
// same way.
VtDisplay::VtDisplay(OutputStream& sink, const TerminalCodes& codes, Geometry geometry)
    : sink_(sink),
      codes_(codes),
      geometry_(geometry),
      addressable_(!codes.code(Parameterised::kCursorAddress, 0, 0).empty()),
      wholeScreenRegion_(wholeScreenRegionCode(codes, std::max(2, geometry.rows))),
      glyphs_(GlyphSet::utf8()) {
  geometry_.columns = std::max(1, geometry_.columns);
  geometry_.rows = std::max(2, geometry_.rows);
  geometry_.start.row = std::clamp(geometry_.start.row, 1, geometry_.rows);
  geometry_.start.column = std::clamp(geometry_.start.column, 1, geometry_.columns);
  // A line-written terminal starts at the start cursor, and every later move is counted from it.
  if (!addressable_) {
    position_ = geometry_.start;
    positionKnown_ = true;
  }
}

// With 16 colours, attribute 0x1E (foreground 14, background 1) gives foreground 3 + 8 = 11 and
// background 4; with 8 colours it gives bold and foreground 3. Below 8 colours only reset, blink
// and bold are sent.
std::string attributeCodes(const TerminalCodes& terminal, Attribute attribute) {
  const int foreground = attribute & 0x0F;
  const int background = (attribute >> 4) & 0x07;
  const bool bright = foreground >= 8;
  const int colours = terminal.colours();
  std::string codes = terminal.code(TerminalCodes::Plain::kResetAttributes);
  // Blink and bold only where they can be switched off again.
  const bool canReset = !codes.empty();
  if (canReset && (attribute & 0x80) != 0) codes += terminal.code(TerminalCodes::Plain::kBlink);
  if (canReset && bright && colours < 16) codes += terminal.code(TerminalCodes::Plain::kBold);
  if (colours >= 8) {
    const int terminalForeground = kTerminalColour[foreground & 7] + (bright && colours >= 16 ? 8 : 0);
    codes += terminal.code(TerminalCodes::Parameterised::kForeground, terminalForeground);
    codes += terminal.code(TerminalCodes::Parameterised::kBackground, kTerminalColour[background]);
  }
  return codes;
}

// The region for all rows (0 to rows - 1) is compared with the ANSI form: with 25 rows, ESC [ 1 ;
// 25 r is swapped for ESC [ r.
std::string VtDisplay::wholeScreenRegionCode(const TerminalCodes& codes, int rows) {
  const std::string region = codes.code(Parameterised::kScrollRegion, 0, rows - 1);
  if (region == "\x1b[1;" + std::to_string(rows) + "r") return std::string(kAnsiWholeScreenRegion);
  return region;
}

// The region is wrapped in save and restore cursor only when both codes exist. CAN goes first only
// when some code is sent, but CR LF is always added.
std::string VtDisplay::restoreBytes() const {
  std::string codes;
  const std::string& region = wholeScreenRegion_;
  if (!region.empty()) {
    const std::string save = codes_.code(Plain::kSaveCursor);
    const std::string restore = codes_.code(Plain::kRestoreCursor);
    codes += save.empty() || restore.empty() ? region : save + region + restore;
  }
  codes += codes_.code(Plain::kResetAttributes);
  codes += codes_.code(Plain::kShowCursor);
  if (!codes.empty()) codes.insert(codes.begin(), kCancel);
  return codes + "\r\n";
}

std::string VtDisplay::suspendBytes() const {
  std::string codes = restoreBytes();
  // restoreBytes always ends in CR LF, so dropping its last two bytes is enough.
  codes.resize(codes.size() - 2);  // without the CR LF
  return codes;
}

std::string VtDisplay::resumeBytes() const {
  if (!wroteAny_) return {};
  std::string codes = codes_.code(Plain::kHideCursor);
  if (attributeKnown_) codes += attributeCodes(codes_, attribute_);
  // The shell has moved the cursor meanwhile: back to where drawing goes on.
  if (addressable_ && positionKnown_) codes += cursorAddress(position_);
  return codes;
}

// The terminal's codes count rows and columns from 0, Position from 1.
std::string VtDisplay::cursorAddress(Position at) const {
  return codes_.code(Parameterised::kCursorAddress, at.row - 1, at.column - 1);
}

// Without addressing, the column never moves back: blanks only reach further right. With
// addressing, the column is clamped to the width, and nothing is sent when the cursor is known to
// be there already.
void VtDisplay::moveTo(Position at) {
  if (!addressable_) {
    lineEndsTo(at);
    pending_ += blanks(at.column - position_.column);
    position_.column = std::max(position_.column, at.column);
    return;
  }
  const Position shown{at.row, std::min(at.column, geometry_.columns)};
  if (positionKnown_ && position_ == shown) return;
  pending_ += cursorAddress(shown);
  position_ = shown;
  positionKnown_ = true;
}

// From row 3 column 10, a glyph at row 5 takes two line ends, and one at row 3 column 5 takes one,
// as does any row above. Each line end leaves the cursor at column 1 of the target row.
void VtDisplay::lineEndsTo(Position at) {
  int lineEnds = at.row - position_.row;
  if (lineEnds < 0 || (lineEnds == 0 && at.column < position_.column)) lineEnds = 1;
  if (lineEnds == 0) return;
  std::string carriageReturn = codes_.code(Plain::kCarriageReturn);
  std::string lineFeed = codes_.code(Plain::kScrollForward);
  if (carriageReturn.empty()) carriageReturn = "\r";
  if (lineFeed.empty()) lineFeed = "\n";
  for (int i = 0; i < lineEnds; ++i) pending_ += carriageReturn + lineFeed;
  position_ = {at.row, 1};
}

void VtDisplay::useAttribute(Attribute attribute) {
  if (attributeKnown_ && attribute_ == attribute) return;
  pending_ += attributeCodes(codes_, attribute);
  attribute_ = attribute;
  attributeKnown_ = true;
}

void VtDisplay::putGlyphs(Position at, std::string_view glyphs, Attribute attribute) {
  moveTo(at);
  useAttribute(attribute);
  for (char glyph : glyphs) pending_ += glyphs_[static_cast<unsigned char>(glyph)];
  position_.column += static_cast<int>(glyphs.size());
  // After the last column the terminal's own cursor state is its business.
  if (addressable_ && position_.column > geometry_.columns) positionKnown_ = false;
}

// Whichever way is used, the cursor may have moved, so its position counts as unknown afterwards.
// The last way scrolls from the screen's bottom row.
void VtDisplay::scrollRows(int top, int bottom) {
  const std::string region = codes_.code(Parameterised::kScrollRegion, top - 1, bottom - 1);
  const std::string scrollForward = codes_.code(Plain::kScrollForward);
  const std::string deleteLine = codes_.code(Plain::kDeleteLine);
  const std::string insertLine = codes_.code(Plain::kInsertLine);
  if (!region.empty() && !scrollForward.empty()) {
    // Scrolling forward on the bottom margin scrolls the region only; setting
    // and dropping the region may move the cursor.
    pending_ += region + cursorAddress({bottom, 1}) + scrollForward + wholeScreenRegion_;
  } else if (!deleteLine.empty() && !insertLine.empty()) {
    pending_ += cursorAddress({top, 1}) + deleteLine + cursorAddress({bottom, 1}) + insertLine;
  } else if (!scrollForward.empty()) {
    pending_ += cursorAddress({geometry_.rows, 1}) + scrollForward;
  }
  positionKnown_ = false;
}

// Without addressing, nothing is drawn: only the remembered row moves up, so rows are still
// counted relative to the line being written. A range of one row is only blanked.
void VtDisplay::scrollUp(int top, int bottom, Attribute attribute) {
  if (!addressable_) {
    if (position_.row > top) --position_.row;
    return;
  }
  if (bottom > top) scrollRows(top, bottom);
  blankRows(bottom, bottom, attribute);
}

// Forgetting the position forces a cursor address for every row, since the blanks just written
// left the cursor past the row. On the bottom row of a terminal whose last cell scrolls, the last
// cell is cleared rather than written.
void VtDisplay::blankRows(int top, int bottom, Attribute attribute) {
  if (!addressable_) return;
  useAttribute(attribute);
  for (int row = top; row <= bottom; ++row) {
    positionKnown_ = false;
    moveTo({row, 1});
    if (row == geometry_.rows && codes_.lastCellScrolls())
      pending_ += blanks(geometry_.columns - 1) + codes_.code(Plain::kClearToEndOfLine);
    else
      pending_ += blanks(geometry_.columns);
  }
  positionKnown_ = false;
}

void VtDisplay::placeCursor(Position at) {
  if (addressable_) moveTo(at);
}

void VtDisplay::hideCursor() { pending_ += codes_.code(Plain::kHideCursor); }

// After the reset the attribute in force is unknown, so the next useAttribute sends its codes
// again.
void VtDisplay::handBack(Position at) {
  if (addressable_)
    moveTo(at);
  else
    lineEndsTo(at);
  pending_ += codes_.code(Plain::kResetAttributes) + codes_.code(Plain::kShowCursor);
  attributeKnown_ = false;
}

void VtDisplay::writeLinesFromHere() {
  if (!addressable_) return;
  // Nothing sets addressable_ true again. When the cursor is unknown, a column past the last makes
  // any later glyph up to the last column start a new line.
  addressable_ = false;
  // Where the terminal's cursor stands, in the remembered rows: the rows
  // count only relative to it from now on.
  if (!positionKnown_) position_.column = geometry_.columns + 1;
}

void VtDisplay::bell() { pending_ += codes_.code(Plain::kBell); }

// An empty flush does not count as the first output; wroteAny_ also decides whether resumeBytes
// sends anything.
void VtDisplay::flush() {
  if (pending_.empty()) return;
  if (!wroteAny_) {
    wroteAny_ = true;
    beforeFirstOutput();
  }
  sink_.write(pending_);
  pending_.clear();
}

}  // namespace versecore
