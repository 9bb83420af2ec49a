/*
 * TextScreen writes text in a PC attribute to one ScreenTarget, a StreamTarget over an output
 * stream or a ScreenModel over a display, depending on the constructor used. Each public operation
 * creates an Operation guard first, so the target's endOperation runs when that operation leaves
 * scope. The attribute packs blink, background and foreground into one byte and goes with every
 * write and line end.
 */
#include "versecore/text_screen.h"

#include <string>

#include "core/screen_model.h"
#include "core/stream_target.h"
#include "versecore/run_error.h"

namespace versecore {

namespace {

// Ends the TextScreen operation in progress when it goes out of scope, so
// that its output is written in one piece.
class Operation {
 public:
  explicit Operation(ScreenTarget& target) : target_(target) {}
  ~Operation() { target_.endOperation(); }
  Operation(const Operation&) = delete;
  Operation& operator=(const Operation&) = delete;

 private:
  ScreenTarget& target_;
};

}  // namespace

TextScreen::TextScreen(OutputStream& stream) : target_(std::make_unique<StreamTarget>(stream)) {}

TextScreen::TextScreen(Display& display) : target_(std::make_unique<ScreenModel>(display)) {}

TextScreen::~TextScreen() = default;

// Bit 7 is blink, bits 4 to 6 the background, bits 0 to 3 the foreground: blink, background 1 and
// foreground 14 give 128 + 16 + 14 = 158.
std::uint8_t TextScreen::attribute() const {
  return static_cast<std::uint8_t>((blink_ ? 128 : 0) + background_ * 16 + foreground_);
}

// Starts a new line only when the current row already holds something and the text overflows it:
// width 80, 75 used and 8 bytes give room 5, so a line end comes first. Text longer than a whole
// row on an empty row is written as it is.
void TextScreen::fitAndWrite(std::string_view text) {
  if (text.empty()) return;
  const long used = target_->columnsUsed();
  const long room = target_->width() - used;
  if (used > 0 && static_cast<long>(text.size()) > room) target_->lineEnd(attribute());
  target_->write(text, attribute());
}

void TextScreen::printText(std::string_view text) {
  Operation operation(*target_);
  fitAndWrite(text);
}

void TextScreen::printLine(std::string_view text) {
  Operation operation(*target_);
  fitAndWrite(text);
  target_->lineEnd(attribute());
}

void TextScreen::printNumberLine(float value) { printLine(formatNumber(value) + " "); }

// The target sees the old attribute before it changes. Color 20 gives foreground 4 with blink; the
// background is left as it was.
void TextScreen::setColor(std::int16_t color) {
  if (color < 0 || color > 31) raiseRunError(errors::kIllegalFunctionCall);
  Operation operation(*target_);
  target_->beforeColorChange(attribute());
  foreground_ = color % 16;
  blink_ = color >= 16;
}

void TextScreen::clear() {
  Operation operation(*target_);
  target_->clear(attribute());
}

void TextScreen::restoreAtExit() {
  Operation operation(*target_);
  target_->restoreAtExit();
}

void TextScreen::writeUnfitted(std::string_view text) {
  Operation operation(*target_);
  target_->write(text, attribute());
}

void TextScreen::lineEnd() {
  Operation operation(*target_);
  target_->lineEnd(attribute());
}

bool TextScreen::isScreen() const { return target_->isScreen(); }

}  // namespace versecore
