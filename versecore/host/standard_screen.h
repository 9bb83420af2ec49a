// StandardScreen: the process's one TextScreen on standard output, with its
// target chosen once, at construction, from what the standard handles were
// found to be: the terminal display when standard output is a terminal, else
// the output stream. It owns what the TextScreen
// writes to, so it lives as long as the process's TextScreen.
#pragma once

#include <memory>

#include "host/standard_handles.h"
#include "host/stdout_stream.h"
#include "versecore/text_screen.h"

namespace versecore {

class TerminalDisplay;

class StandardScreen {
 public:
  explicit StandardScreen(const StandardHandles& handles);
  ~StandardScreen();
  StandardScreen(const StandardScreen&) = delete;
  StandardScreen& operator=(const StandardScreen&) = delete;

  TextScreen& screen() { return *screen_; }

 private:
  StdoutStream stream_;
  std::unique_ptr<TerminalDisplay> display_;
  std::unique_ptr<TextScreen> screen_;
};

}  // namespace versecore
