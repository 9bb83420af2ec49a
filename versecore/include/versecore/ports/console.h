// Console: what the program run needs of the process's standard handles.
// Whether standard input and output are the console is decided once, at
// start; the key prompt discards typed keys and waits for one key. A port:
// the host's POSIX console implements it.
#pragma once

namespace versecore {

class Console {
 public:
  virtual ~Console() = default;
  virtual bool inputIsConsole() const = 0;
  virtual bool outputIsConsole() const = 0;
  // Drops every key typed but not yet read.
  virtual void discardTypedKeys() = 0;
  // Waits for one key press, not echoed; the terminal is always restored.
  virtual void waitForKey() = 0;
};

}  // namespace versecore
