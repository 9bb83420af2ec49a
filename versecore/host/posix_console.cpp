#include "host/posix_console.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "host/exit_guard.h"
#include "host/raw_terminal.h"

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

PosixConsole::PosixConsole(const StandardHandles& handles)
    : inputIsConsole_(handles.inputIsTerminal), outputIsConsole_(handles.outputIsTerminal) {}

void PosixConsole::discardTypedKeys() {
  timespec pause{0, kPromptPauseNanoseconds};
  while (::nanosleep(&pause, &pause) != 0 && errno == EINTR) {
  }
  ::tcflush(STDIN_FILENO, TCIFLUSH);
}

void PosixConsole::waitForKey() {
  RawTerminal terminal(STDIN_FILENO);
  if (!terminal.enter(RawTerminal::Mode::kKeyPress)) return;
  char key[32];
  if (readRetrying(STDIN_FILENO, key, 1) == 1) {
    // A key that sends a sequence (an arrow, a function key) is one press:
    // take the rest of it too, waiting at most a tenth of a second.
    if (terminal.enter(RawTerminal::Mode::kKeyRest)) readRetrying(STDIN_FILENO, key, sizeof key);
  }
}

}  // namespace versecore
