#include "host/standard_screen.h"

#include <unistd.h>

#include "host/terminal_display.h"

namespace versecore {

StandardScreen::StandardScreen() {
  if (::isatty(STDOUT_FILENO) == 1) {
    display_ = TerminalDisplay::openForStdout();
    screen_ = std::make_unique<TextScreen>(*display_);
  } else {
    screen_ = std::make_unique<TextScreen>(stream_);
  }
}

StandardScreen::~StandardScreen() = default;

}  // namespace versecore
