/*
 * Reads a terminal's string, number and flag capabilities from terminfo into arrays indexed by the
 * TerminalCodes enums. Parameterised formats are kept raw and filled by tiparm on each request.
 * Padding is stripped from plain codes when they are loaded and from parameterised codes after
 * they are filled.
 */
#include "host/terminfo_codes.h"

#include <algorithm>
#include <cctype>
#include <string_view>

// The terminfo headers define a macro for every capability name; they come
// last and nothing below uses such a name.
#include <curses.h>
#include <term.h>

namespace versecore {

namespace {

// terminfo capability names, in the order of TerminalCodes::Plain and
// TerminalCodes::Parameterised.
constexpr std::array<const char*, 15> kPlainNames = {
    "sgr0", "blink", "bold", "civis", "cnorm", "sc", "rc", "ind",
    "cr",   "dl1",   "il1",  "el",    "bel",   "u7", "u9"};
// The static_asserts in load check only the counts of these two arrays, not that their order
// matches the enums.
constexpr std::array<const char*, 4> kParameterisedNames = {"cup", "csr", "setaf", "setab"};

std::string stringCapability(const char* name) {
  const char* value = ::tigetstr(name);
  // tigetstr gives null for an absent capability and -1 for a name that is not a string
  // capability; both become "".
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return value;
}

}  // namespace

std::string withoutPadding(std::string code) {
  std::string plain;
  for (std::size_t i = 0; i < code.size(); ++i) {
    // For example, "\x1b[H$<5>" becomes "\x1b[H". A "$<" not closed by ">" after digits, ".", "*"
    // or "/" is kept as text.
    if (code.compare(i, 2, "$<") == 0) {
      std::size_t end = i + 2;
      while (end < code.size() && (std::isdigit(static_cast<unsigned char>(code[end])) ||
                                   code[end] == '.' || code[end] == '*' || code[end] == '/'))
        ++end;
      // end > i + 2 needs at least one byte inside, so "$<>" is kept.
      if (end < code.size() && code[end] == '>' && end > i + 2) {
        i = end;
        continue;
      }
    }
    plain += code[i];
  }
  return plain;
}

TerminfoCodes TerminfoCodes::load(const char* name, int fd) {
  static_assert(kPlainNames.size() == kPlainCount);
  static_assert(kParameterisedNames.size() == kParameterisedCount);
  TerminfoCodes codes;
  // setupterm replaces cur_term, so the caller's terminal is saved here and restored below.
  TERMINAL* const before = cur_term;
  int status = 0;
  if (::setupterm(name, fd, &status) == OK) {
    for (std::size_t i = 0; i < kPlainCount; ++i)
      codes.plain_[i] = withoutPadding(stringCapability(kPlainNames[i]));
    for (std::size_t i = 0; i < kParameterisedCount; ++i)
      codes.formats_[i] = stringCapability(kParameterisedNames[i]);
    // A missing or non-numeric "colors" entry gives a negative number, which is clamped to 0.
    codes.colours_ = std::max(0, ::tigetnum("colors"));
    // Writing the last cell scrolls only with automatic margins and without the newline glitch
    // (xenl).
    codes.lastCellScrolls_ = ::tigetflag("am") > 0 && ::tigetflag("xenl") <= 0;
    ::del_curterm(cur_term);
  }
  ::set_curterm(before);
  return codes;
}

std::string TerminfoCodes::code(Plain what) const {
  return plain_[static_cast<std::size_t>(what)];
}

std::string TerminfoCodes::code(Parameterised what, int first, int second) const {
  const std::string& format = formats_[static_cast<std::size_t>(what)];
  if (format.empty()) return {};
  // Unused parameters are passed as 0, since second defaults to 0 for one-parameter codes.
  const char* filled = ::tiparm(format.c_str(), first, second);
  return filled == nullptr ? std::string() : withoutPadding(filled);
}

}  // namespace versecore
