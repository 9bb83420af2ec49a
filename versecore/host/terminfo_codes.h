// TerminfoCodes: the TerminalCodes of a terminal as its entry in the terminal
// database (terminfo) gives them. The entry is read once, when loaded, and
// kept; parameterised codes are filled in by terminfo's own parameter
// language when asked for. Padding delays ($<...>) are dropped: no terminal
// in use needs them. A terminal the database does not know has no codes.
#pragma once

#include <array>
#include <string>

#include "versecore/ports/terminal_codes.h"

namespace versecore {

class TerminfoCodes final : public TerminalCodes {
 public:
  // The entry named `name` (when null, the one the TERM variable names), for
  // the terminal on descriptor `fd`. The calling process's current terminfo
  // terminal, if any, is left as it was.
  static TerminfoCodes load(const char* name, int fd);

  std::string code(Plain what) const override;
  std::string code(Parameterised what, int first, int second = 0) const override;
  int colours() const override { return colours_; }
  bool lastCellScrolls() const override { return lastCellScrolls_; }

 private:
  static constexpr std::size_t kPlainCount =
      static_cast<std::size_t>(Plain::kAskAttributes) + 1;
  static constexpr std::size_t kParameterisedCount =
      static_cast<std::size_t>(Parameterised::kBackground) + 1;

  std::array<std::string, kPlainCount> plain_;
  std::array<std::string, kParameterisedCount> formats_;
  int colours_ = 0;
  bool lastCellScrolls_ = false;
};

// `code` without its padding delays ($<5>, $<2*/>).
std::string withoutPadding(std::string code);

}  // namespace versecore
