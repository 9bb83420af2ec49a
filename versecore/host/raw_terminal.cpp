/*
 * Takes a terminal's settings once and derives each raw mode from them. Before each switch it
 * records the found and raw settings with the exit guard, and it clears that record when the
 * switch fails or the settings come back.
 */
#include "host/raw_terminal.h"

#include <cerrno>

#include "host/exit_guard.h"

namespace versecore {

RawTerminal::RawTerminal(int fd) : fd_(fd) {
  termios found{};
  if (::tcgetattr(fd_, &found) == 0)
    saved_ = found;
  else
    probeError_ = errno;
}

termios RawTerminal::settingsFor(const termios& found, Mode mode) {
  termios raw = found;
  switch (mode) {
    case Mode::kQuestion:
      raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
      // With VMIN and VTIME zero, a read returns at once with whatever bytes are waiting, possibly
      // none.
      raw.c_cc[VMIN] = 0;
      raw.c_cc[VTIME] = 0;
      break;
    case Mode::kKeyPress:
      // Clearing ISIG and IEXTEN makes Ctrl-C and Ctrl-Z arrive as bytes, and clearing ICRNL keeps
      // Enter a carriage return.
      raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
      raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL);
      raw.c_cc[VMIN] = 1;
      raw.c_cc[VTIME] = 0;
      break;
    case Mode::kDeviceInput:
      raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | IEXTEN | ISIG);
      raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | ISTRIP | IXON);
      raw.c_cc[VMIN] = 1;
      raw.c_cc[VTIME] = 0;
      break;
  }
  return raw;
}

bool RawTerminal::enter(Mode mode) {
  if (!saved_) {
    errno = ENOTTY;
    return false;
  }
  const termios raw = settingsFor(*saved_, mode);
  // The guard learns of the raw settings before they take effect, so a signal arriving mid-switch
  // can still put back the found ones.
  exitguard::noteRawMode(fd_, *saved_, raw);
  int result;
  while ((result = ::tcsetattr(fd_, TCSANOW, &raw)) != 0 && errno == EINTR) {
  }
  if (result != 0) {
    const int error = errno;
    // The record is cleared only when no earlier enter is still in force.
    if (!active_) exitguard::clearRawMode(fd_);
    errno = error;
    return false;
  }
  active_ = true;
  return true;
}

void RawTerminal::restore() {
  if (!active_) return;
  active_ = false;
  while (::tcsetattr(fd_, TCSANOW, &*saved_) != 0 && errno == EINTR) {
  }
  exitguard::clearRawMode(fd_);
}

}  // namespace versecore
