#include "host/posix_console.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "host/exit_guard.h"

namespace versecore {
namespace {

// A short pause before typed keys are dropped, so that a key already on its
// way (the tail of an escape sequence) is dropped too.
constexpr long kPromptPauseNanoseconds = 50'000'000;

ssize_t readRetrying(int fd, char* byte, std::size_t count) {
  ssize_t n;
  do {
    n = ::read(fd, byte, count);
  } while (n < 0 && errno == EINTR);
  return n;
}

}  // namespace

PosixConsole::PosixConsole()
    : inputIsConsole_(::isatty(STDIN_FILENO) == 1), outputIsConsole_(::isatty(STDOUT_FILENO) == 1) {}

void PosixConsole::discardTypedKeys() {
  timespec pause{0, kPromptPauseNanoseconds};
  while (::nanosleep(&pause, &pause) != 0 && errno == EINTR) {
  }
  ::tcflush(STDIN_FILENO, TCIFLUSH);
}

void PosixConsole::waitForKey() {
  termios saved{};
  if (::tcgetattr(STDIN_FILENO, &saved) != 0) return;
  termios raw = saved;
  // Every key answers, Ctrl-C included; nothing is echoed.
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
  raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  exitGuard::noteRawMode(STDIN_FILENO, saved);
  if (::tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0) {
    char key[32];
    if (readRetrying(STDIN_FILENO, key, 1) == 1) {
      // A key that sends a sequence (an arrow, a function key) is one press:
      // take the rest of it too, waiting at most a tenth of a second.
      raw.c_cc[VMIN] = 0;
      raw.c_cc[VTIME] = 1;
      ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
      readRetrying(STDIN_FILENO, key, sizeof key);
    }
  }
  ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  exitGuard::clearRawMode(STDIN_FILENO);
}

}  // namespace versecore
