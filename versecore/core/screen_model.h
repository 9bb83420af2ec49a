// ScreenModel: the console screen as a TextScreen target. It keeps the cursor
// in the print window (rows 1 to H - 1; row H stays out of printing and
// scrolling), wraps at the right edge with the full-row rule (the column may
// stand at W + 1 until the next glyph or line end), acts on the control bytes
// of the screen table and shows every other byte as a glyph. The first
// operation that reaches the display scrolls the window when the start cursor
// was on row H, and printing hides the cursor until the display is handed back.
#pragma once

#include <string_view>

#include "core/screen_target.h"

namespace versecore {

class ScreenModel final : public ScreenTarget {
 public:
  explicit ScreenModel(Display& display);

  bool isScreen() const override { return true; }
  int width() const override { return columns_; }
  long columnsUsed() const override { return cursor_.column - 1; }
  void write(std::string_view bytes, Attribute attribute) override;
  void lineEnd(Attribute attribute) override;
  void clear(Attribute attribute) override;
  void beforeColorChange(Attribute attribute) override;
  void restoreAtExit() override;
  void endOperation() override;

 private:
  // The first-operation rule; `printing` also hides the cursor.
  void begin(bool printing, Attribute attribute);
  void newLine(Attribute attribute);
  void putRun(std::string_view glyphs, Attribute attribute);
  void tab(Attribute attribute);
  void control(unsigned char byte, Attribute attribute);
  int bottom() const { return rows_ - 1; }

  Display& display_;
  int columns_;
  int rows_;
  Position cursor_;
  bool started_ = false;
  bool cursorHidden_ = false;
  bool handedBack_ = false;
};

}  // namespace versecore
