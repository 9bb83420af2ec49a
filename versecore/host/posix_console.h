// PosixConsole: the Console of a Linux process. Standard input and output
// count as the console when they are terminals; the key prompt reads the
// terminal on standard input in non-canonical mode without echo, and always
// puts the terminal settings back.
#pragma once

#include "ports/console.h"

namespace versecore {

class PosixConsole final : public Console {
 public:
  PosixConsole();
  bool inputIsConsole() const override { return inputIsConsole_; }
  bool outputIsConsole() const override { return outputIsConsole_; }
  void discardTypedKeys() override;
  void waitForKey() override;

 private:
  bool inputIsConsole_;
  bool outputIsConsole_;
};

}  // namespace versecore
