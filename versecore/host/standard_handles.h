// StandardHandles: what the process's standard input and output are, found
// once, where the program is assembled, and handed to everything that needs
// to know: the text screen (its target), the console (the key prompt) and
// the terminal display (whether it may ask the cursor question).
#pragma once

namespace versecore {

struct StandardHandles {
  bool inputIsTerminal = false;
  bool outputIsTerminal = false;
  // Standard output is the process's controlling terminal and the process is
  // in that terminal's foreground: only then may the terminal be asked
  // anything (its answer comes on the controlling terminal's input).
  bool outputIsForegroundControllingTerminal = false;

  static StandardHandles probe();
};

}  // namespace versecore
