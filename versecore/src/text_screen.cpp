/*
 * Keeps the current colour and sends every print to one ScreenTarget, a StreamTarget or a
 * ScreenModel chosen by the constructor. printText applies the fit rule before writing. The
 * attribute is rebuilt from foreground, background and blink on every call.
 */
#include "versecore/text_screen.h"

#include <string>

#include "screen_model.h"
#include "stream_target.h"
#include "versecore/run_error.h"

namespace versecore {

TextScreen::TextScreen(OutputStream& stream) : target_(std::make_unique<StreamTarget>(stream)) {}

TextScreen::TextScreen(Display& display) : target_(std::make_unique<ScreenModel>(display)) {}

TextScreen::~TextScreen() = default;

std::uint8_t TextScreen::attribute() const {
  // Example: setColor(20) gives foreground 4 and blink, so 128 + 0 * 16 + 4 = 132.
  return static_cast<std::uint8_t>((blink_ ? 128 : 0) + background_ * 16 + foreground_);
}

void TextScreen::printText(std::string_view text) {
  if (text.empty()) return;
  const long used = target_->columnsUsed();
  const long room = target_->width() - used;
  // Example: width 80, 75 columns used, a 10-byte text has room 5, so a line end comes first; on
  // an empty row the text is written even when longer than the row.
  if (used > 0 && static_cast<long>(text.size()) > room) target_->lineEnd(attribute());
  target_->write(text, attribute());
}

void TextScreen::printLine(std::string_view text) {
  printText(text);
  target_->lineEnd(attribute());
}

void TextScreen::printNumberLine(float value) {
  // The number's text is followed by one space before the line end.
  printLine(formatNumber(value) + " ");
}

void TextScreen::setColor(std::int16_t color) {
  if (color < 0 || color > 31) raiseRunError(errors::kIllegalFunctionCall);
  // The target gets the attribute still in force; setColor changes only foreground and blink,
  // never the background.
  target_->beforeColorChange(attribute());
  foreground_ = color % 16;
  blink_ = color >= 16;
}

void TextScreen::clear() { target_->clear(attribute()); }

void TextScreen::restoreAtExit() { target_->restoreAtExit(); }

void TextScreen::writeUnfitted(std::string_view text) { target_->write(text, attribute()); }

void TextScreen::lineEnd() { target_->lineEnd(attribute()); }

bool TextScreen::isScreen() const { return target_->isScreen(); }

}  // namespace versecore
