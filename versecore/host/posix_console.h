// PosixConsole: the Console of a Linux process. Standard input and output
// count as the console when they are terminals (as found once at start); the
// key prompt reads the terminal on standard input in raw mode without echo
// (RawTerminal), and always puts the terminal settings back.
#pragma once

#include "host/standard_handles.h"
#include "versecore/ports/console.h"

namespace versecore {

class PosixConsole final : public Console {
 public:
  explicit PosixConsole(const StandardHandles& handles);
  bool inputIsConsole() const override { return inputIsConsole_; }
  bool outputIsConsole() const override { return outputIsConsole_; }
  void discardTypedKeys() override;
  void waitForKey() override;

 private:
  bool inputIsConsole_;
  bool outputIsConsole_;
};

}  // namespace versecore
