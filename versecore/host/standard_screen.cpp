/*
 * Builds the process's one TextScreen on standard output, drawing through a TerminalDisplay when
 * output is a terminal and through the plain stream otherwise.
 */
#include "host/standard_screen.h"

#include "host/terminal_display.h"

namespace versecore {

StandardScreen::StandardScreen(const StandardHandles& handles) {
  if (handles.outputIsTerminal) {
    display_ = TerminalDisplay::openForStdout(handles.outputIsForegroundControllingTerminal);
    // screen_ is declared after display_ and stream_, so it is destroyed first, before the target
    // it writes to.
    screen_ = std::make_unique<TextScreen>(*display_);
  } else {
    screen_ = std::make_unique<TextScreen>(stream_);
  }
}

StandardScreen::~StandardScreen() = default;

}  // namespace versecore
