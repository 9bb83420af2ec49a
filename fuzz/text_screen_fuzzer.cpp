// Fuzz target: TextScreen printing arbitrary bytes, numbers and colours, once
// on an in-memory display and once on the output stream, with the same
// operations in the same order.
// Input: columns, rows, start row and start column bytes, then operations,
// each an operation byte followed by its operand.
// Properties on the display: no request outside the grid (the display throws
// on one); after every operation the cursor stands in the print window (rows
// 1 to H - 1) on a column from 1 to W + 1; the last row, filled with a marker
// at start, changes only by clear, which blanks it in the colour in force; a
// text without control bytes that fits in a row shows on the cursor's row
// just before the cursor, in the colour in force; the cursor is hidden while
// printing and shown again when the display is handed back. On the stream:
// the bytes written equal those of the stream rules (fit rule at 80 columns,
// CR LF line ends, byte 0 left out), at most one write per operation. A colour
// outside 0 to 31 raises 5 and changes nothing.
#include <cmath>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "memory_display.h"
#include "versecore/ports/output_stream.h"
#include "versecore/text_screen.h"

namespace {

using fuzzcheck::require;
using versecore::Attribute;
using versecore::MemoryDisplay;
using versecore::Position;
using versecore::TextScreen;

constexpr MemoryDisplay::Cell kMarker{'#', 0x5A};

class CountingStream final : public versecore::OutputStream {
 public:
  void write(std::string_view bytes) override {
    bytes_.append(bytes);
    ++writes_;
  }
  const std::string& bytes() const { return bytes_; }
  int writes() const { return writes_; }

 private:
  std::string bytes_;
  int writes_ = 0;
};

// The stream rules, as a model of its own: the bytes a redirected output
// receives, kept as one string. Each byte of a text stands for what the rules
// write for it (nothing for 0, CR LF for 10 and 13, the byte itself for every
// other). The stream column is not kept as the code keeps it: it is read off
// the bytes written so far, by replaying them from the last byte that sets
// the column back to 1 (the LF of a line end, 11, 12).
class StreamModel {
 public:
  // The fit rule's width where there is no display.
  static constexpr long kWidth = 80;

  void printText(std::string_view text) {
    const long used = column() - 1;
    const long length = static_cast<long>(text.size());
    if (length > 0 && used > 0 && length > kWidth - used) lineEnd();
    writeBytes(text);
  }
  void writeBytes(std::string_view text) {
    for (const char c : text) {
      if (c == '\0') continue;
      if (c == '\n' || c == '\r') {
        lineEnd();
      } else {
        bytes_ += c;
      }
    }
  }
  void lineEnd() { bytes_ += "\r\n"; }
  const std::string& bytes() const { return bytes_; }

 private:
  // The stream column after the bytes written so far.
  long column() const {
    const std::size_t reset = bytes_.find_last_of("\n\x0b\x0c");
    const std::size_t from = reset == std::string::npos ? 0 : reset + 1;
    long column = 1;
    for (std::size_t i = from; i < bytes_.size(); ++i) {
      if (bytes_[i] == '\t') {
        // The next multiple of 8 above the column minus 1 (at least one
        // step), plus 1: 1 to 7 give 9, 8 gives 17.
        const long next = column + 8;
        column = next - next % 8 + 1;
      } else {
        ++column;
      }
    }
    return column;
  }

  std::string bytes_;
};

class ScreenCheck {
 public:
  ScreenCheck(int columns, int rows, Position start)
      : display_(columns, rows, start), screen_(display_), streamScreen_(stream_), lastRow_(columns, kMarker) {
    for (int column = 1; column <= columns; ++column) display_.putGlyphs({rows, column}, "#", kMarker.attribute);
  }

  void printText(const std::string& text, bool line) {
    const bool plain = !text.empty() && static_cast<int>(text.size()) <= display_.columns() &&
                       text.find_first_of(std::string_view("\x07\x09\x0a\x0b\x0c\x0d\x1c\x1d\x1e\x1f", 10)) ==
                           std::string::npos;
    step([&] {
      if (line) {
        screen_.printLine(text);
        streamScreen_.printLine(text);
        model_.printText(text);
        model_.lineEnd();
      } else {
        screen_.printText(text);
        if (plain) checkTextBeforeCursor(text);
        streamScreen_.printText(text);
        model_.printText(text);
      }
    }, !text.empty() || line);
  }

  void printNumberLine(float value) {
    step([&] {
      screen_.printNumberLine(value);
      streamScreen_.printNumberLine(value);
      model_.printText(versecore::formatNumber(value) + " ");
      model_.lineEnd();
    }, true);
  }

  void writeUnfitted(const std::string& text) {
    step([&] {
      screen_.writeUnfitted(text);
      streamScreen_.writeUnfitted(text);
      model_.writeBytes(text);
    }, !text.empty());
  }

  void lineEnd() {
    step([&] {
      screen_.lineEnd();
      streamScreen_.lineEnd();
      model_.lineEnd();
    }, true);
  }

  void setColor(std::int16_t color) {
    const auto onScreen = fuzzcheck::outcomeOf([&] { screen_.setColor(color); return 0; });
    const auto onStream = fuzzcheck::outcomeOf([&] { streamScreen_.setColor(color); return 0; });
    const bool valid = color >= 0 && color <= 31;
    require(onScreen.error == (valid ? 0 : 5) && onStream.error == onScreen.error, "setColor refuses exactly 32 and up and below 0 with 5");
    if (valid) {
      attribute_ = static_cast<Attribute>((color >= 16 ? 128 : 0) + color % 16);
      started_ = true;
    }
    checkAfterOperation();
  }

  void clear() {
    lastRow_.assign(lastRow_.size(), MemoryDisplay::Cell{' ', attribute_});
    step([&] {
      screen_.clear();
      streamScreen_.clear();
    }, true);
    require(display_.cursor() == Position{1, 1}, "clear puts the cursor at the top left");
  }

  void finish() {
    screen_.restoreAtExit();
    streamScreen_.restoreAtExit();
    require(display_.handedBack() == started_, "the display is handed back exactly when it was used");
    require(display_.cursorVisible(), "the cursor is shown at the end");
    checkStream();
  }

 private:
  template <class Operation>
  void step(Operation&& operation, bool prints) {
    const int writesBefore = stream_.writes();
    try {
      operation();
    } catch (const std::out_of_range& fault) {
      std::fprintf(stderr, "display request outside the grid: %s\n", fault.what());
      std::abort();
    }
    require(stream_.writes() - writesBefore <= 1, "one stream write per operation");
    if (prints) {
      started_ = true;
      printed_ = true;
    }
    checkAfterOperation();
  }

  void checkAfterOperation() {
    if (started_) {
      const Position cursor = display_.cursor();
      require(cursor.row >= 1 && cursor.row <= display_.rows() - 1, "the cursor stays in the print window");
      require(cursor.column >= 1 && cursor.column <= display_.columns() + 1, "the cursor column is 1 to W + 1");
    }
    if (printed_) require(!display_.cursorVisible(), "the cursor is hidden while the program prints");
    checkLastRow();
    checkStream();
  }

  void checkLastRow() {
    for (int column = 1; column <= display_.columns(); ++column) {
      const MemoryDisplay::Cell& cell = display_.cell({display_.rows(), column});
      const MemoryDisplay::Cell& expected = lastRow_[static_cast<std::size_t>(column - 1)];
      require(cell.glyph == expected.glyph && cell.attribute == expected.attribute, "only clear changes the last row");
    }
  }

  void checkStream() { require(stream_.bytes() == model_.bytes(), "the stream receives the bytes of the stream rules"); }

  // A text without control bytes that fits in a row ends just before the
  // cursor, in the colour in force.
  void checkTextBeforeCursor(const std::string& text) {
    const Position cursor = display_.cursor();
    const int first = cursor.column - static_cast<int>(text.size());
    require(first >= 1, "a text that fits a row is printed in one row");
    for (std::size_t i = 0; i < text.size(); ++i) {
      const MemoryDisplay::Cell& cell = display_.cell({cursor.row, first + static_cast<int>(i)});
      require(cell.glyph == text[i] && cell.attribute == attribute_, "a text shows its bytes in the colour in force");
    }
  }

  MemoryDisplay display_;
  CountingStream stream_;
  TextScreen screen_;
  TextScreen streamScreen_;
  StreamModel model_;
  std::vector<MemoryDisplay::Cell> lastRow_;
  Attribute attribute_ = 7;
  bool started_ = false;
  bool printed_ = false;
};

float finiteFloat(std::uint32_t bits) {
  float value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return std::isfinite(value) ? value : static_cast<float>(bits % 100000);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzcheck::InputBytes input(data, size);
  const int columns = 1 + input.byte() % 120;
  const int rows = 2 + input.byte() % 30;
  const int startRow = 1 + input.byte() % rows;
  const int startColumn = 1 + input.byte() % columns;
  ScreenCheck check(columns, rows, {startRow, startColumn});

  while (!input.empty()) {
    const std::uint8_t operation = input.byte();
    switch (operation % 8) {
      case 0: check.printText(input.text(input.byte()), false); break;
      case 1: check.printText(input.text(input.byte()), true); break;
      case 2: check.printNumberLine(finiteFloat(static_cast<std::uint32_t>(input.word() | input.word() << 16))); break;
      case 3: {
        const std::uint8_t low = input.byte();
        check.setColor((operation & 0x80) != 0 ? static_cast<std::int16_t>(low | input.byte() << 8)
                                               : static_cast<std::int16_t>(low % 32));
        break;
      }
      case 4: check.clear(); break;
      case 5: check.writeUnfitted(input.text(input.byte())); break;
      case 6: check.lineEnd(); break;
      default: check.printText(input.text(operation >> 3), true); break;
    }
  }
  check.finish();
  return 0;
}
