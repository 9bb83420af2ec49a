/*
 * Turns Display calls into VT escape sequences gathered in pending_ and written in one piece by
 * flush. It remembers the cursor position and the attribute last sent, so that moveTo and
 * useAttribute send nothing when the terminal is already there. Any step that leaves the
 * terminal's cursor uncertain clears positionKnown_ so that the next move is sent.
 */
#include "versecore/vt_display.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "versecore/cp437.h"
#include "versecore/host/output_stream.h"

namespace versecore {

namespace {

// PC palette order (black, blue, green, cyan, red, magenta, brown, grey) to
// ANSI colour order (black, red, green, yellow, blue, magenta, cyan, white).
constexpr std::array<int, 8> kAnsiColor = {0, 4, 2, 6, 1, 5, 3, 7};

// Cursor position sequence; the terminal counts rows and columns from 1, as Position does.
std::string cursorPosition(Position at) {
  return "\x1b[" + std::to_string(at.row) + ";" + std::to_string(at.column) + "H";
}

}  // namespace

VtDisplay::VtDisplay(OutputStream& sink, Geometry geometry) : sink_(sink), geometry_(geometry) {
  geometry_.columns = std::max(1, geometry_.columns);
  geometry_.rows = std::max(2, geometry_.rows);
  geometry_.start.row = std::clamp(geometry_.start.row, 1, geometry_.rows);
  geometry_.start.column = std::clamp(geometry_.start.column, 1, geometry_.columns);
}

// Example: attribute 0x9E (blink, background 1, foreground 14) gives ESC [0;5;93;44m. The leading
// 0 drops blink or bold left from the previous attribute.
std::string VtDisplay::sgrFor(Attribute attribute) {
  const int foreground = attribute & 0x0F;
  const int background = (attribute >> 4) & 0x07;
  const bool blink = (attribute & 0x80) != 0;
  const int foregroundCode =
      foreground < 8 ? 30 + kAnsiColor[foreground] : 90 + kAnsiColor[foreground - 8];
  std::string sgr = "\x1b[0;";
  if (blink) sgr += "5;";
  return sgr + std::to_string(foregroundCode) + ";" + std::to_string(40 + kAnsiColor[background]) + "m";
}

std::string_view VtDisplay::restoreBytes() {
  // CAN; save cursor, full-screen scroll region, restore cursor; SGR 0; show
  // cursor; CR LF.
  return "\x18\x1b" "7\x1b[r\x1b" "8\x1b[0m\x1b[?25h\r\n";
}

void VtDisplay::moveTo(Position at) {
  // The comparison uses the shown column, so a cursor at W + 1 matches a known cursor at W.
  const Position shown{at.row, std::min(at.column, geometry_.columns)};
  if (positionKnown_ && position_ == shown) return;
  pending_ += cursorPosition(shown);
  position_ = shown;
  positionKnown_ = true;
}

void VtDisplay::useAttribute(Attribute attribute) {
  if (attributeKnown_ && attribute_ == attribute) return;
  pending_ += sgrFor(attribute);
  attribute_ = attribute;
  attributeKnown_ = true;
}

void VtDisplay::putGlyphs(Position at, std::string_view glyphs, Attribute attribute) {
  moveTo(at);
  useAttribute(attribute);
  for (char glyph : glyphs) appendCp437Utf8(pending_, static_cast<unsigned char>(glyph));
  // Past the last column the terminal may have wrapped or held the cursor, so the next move is
  // always sent.
  position_.column += static_cast<int>(glyphs.size());
  // After the last column the terminal's own cursor state is its business.
  if (position_.column > geometry_.columns) positionKnown_ = false;
}

void VtDisplay::scrollUp(int top, int bottom, Attribute attribute) {
  // With top equal to bottom there is nothing to move; the row is only blanked.
  if (bottom > top) {
    // A line feed on the bottom margin scrolls the region only; setting and
    // dropping the region both move the cursor home.
    pending_ += "\x1b[" + std::to_string(top) + ";" + std::to_string(bottom) + "r";
    pending_ += cursorPosition({bottom, 1});
    pending_ += "\n\x1b[r";
    positionKnown_ = false;
  }
  blankRows(bottom, bottom, attribute);
}

void VtDisplay::blankRows(int top, int bottom, Attribute attribute) {
  useAttribute(attribute);
  const std::string blanks(static_cast<std::size_t>(geometry_.columns), ' ');
  for (int row = top; row <= bottom; ++row) {
    // Forgotten on each row because W spaces leave the cursor past the last column.
    positionKnown_ = false;
    moveTo({row, 1});
    pending_ += blanks;
  }
  positionKnown_ = false;
}

void VtDisplay::placeCursor(Position at) { moveTo(at); }

void VtDisplay::hideCursor() { pending_ += "\x1b[?25l"; }

void VtDisplay::handBack(Position at) {
  moveTo(at);
  pending_ += "\x1b[0m\x1b[?25h";
  // After SGR 0 the next glyphs must send their attribute again.
  attributeKnown_ = false;
}

void VtDisplay::bell() { pending_ += '\a'; }

void VtDisplay::flush() {
  if (pending_.empty()) return;
  // An empty flush writes nothing, so beforeFirstOutput runs just before the first bytes actually
  // sent.
  if (!wroteAny_) {
    wroteAny_ = true;
    beforeFirstOutput();
  }
  sink_.write(pending_);
  pending_.clear();
}

// Tries every ESC [ in the answer and keeps the last one followed by digits, a semicolon, digits
// and R. A number of 0 or over six digits is rejected. Example: ESC [12;40R ESC [5;1R gives row 5,
// column 1.
std::optional<Position> parseCursorPositionReport(std::string_view answer) {
  std::optional<Position> found;
  for (std::size_t start = answer.find("\x1b["); start != std::string_view::npos;
       start = answer.find("\x1b[", start + 1)) {
    std::size_t i = start + 2;
    auto number = [&]() -> std::optional<int> {
      const std::size_t first = i;
      long value = 0;
      while (i < answer.size() && std::isdigit(static_cast<unsigned char>(answer[i])) && i - first < 6)
        value = value * 10 + (answer[i++] - '0');
      if (i == first || value < 1) return std::nullopt;
      return static_cast<int>(value);
    };
    const auto row = number();
    if (!row || i >= answer.size() || answer[i++] != ';') continue;
    const auto column = number();
    if (!column || i >= answer.size() || answer[i] != 'R') continue;
    found = Position{*row, *column};
  }
  return found;
}

}  // namespace versecore
