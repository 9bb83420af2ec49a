#include "host/posix_console.h"

#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <string>

#include "core/key_press.h"
#include "core/terminal_answers.h"
#include "host/cursor_question.h"
#include "host/exit_guard.h"
#include "host/raw_terminal.h"

namespace versecore {
namespace {

// A short pause before typed keys are dropped, so that a key already on its
// way (the tail of an escape sequence) is dropped too.
constexpr long kPromptPauseNanoseconds = 50'000'000;
// How long the bytes after the first of one key may take to come.
constexpr int kKeyRestMilliseconds = 100;

// Reads one byte from `fd`, waiting at most `milliseconds` (-1: as long as
// it takes). The descriptor may be non-blocking (another program may have
// left it so): EAGAIN is "no byte yet", and its flags are never changed.
// False when no byte came in time or the terminal is gone.
bool readByte(int fd, char& byte, int milliseconds) {
  for (;;) {
    pollfd in{fd, POLLIN, 0};
    const int ready = ::poll(&in, 1, milliseconds);
    if (ready < 0 && errno == EINTR) continue;  // a resize, a continue
    if (ready <= 0) return false;
    const ssize_t n = ::read(fd, &byte, 1);
    if (n == 1) return true;
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    return false;
  }
}

// Reads one key press: its first byte, then the rest of its sequence or
// character while it comes within the bound, and never a byte after it.
// False when the terminal is gone.
bool readKeyPress(int fd, std::string& key) {
  key.clear();
  char byte;
  if (!readByte(fd, byte, -1)) return false;
  key += byte;
  const bool answerMayCome = lateAnswersDue();
  while (!keyPressComplete(key, answerMayCome) && readByte(fd, byte, kKeyRestMilliseconds)) key += byte;
  return true;
}

// Whether another process group is in the foreground of the terminal on `fd`
// (a terminal that is not the controlling one has none to tell).
bool inBackground(int fd) {
  const pid_t foreground = ::tcgetpgrp(fd);
  return foreground > 0 && foreground != ::getpgrp();
}

// A run in the background stops, as any program reading its terminal from
// there does (the shell reports it stopped for input), and goes on once it
// is continued; its terminal's modes are changed only in the foreground.
bool waitForForeground(int fd) {
  if (!inBackground(fd)) return true;
  ::kill(0, SIGTTIN);
  return !inBackground(fd);
}

}  // namespace

PosixConsole::PosixConsole(const StandardHandles& handles)
    : inputIsConsole_(handles.inputIsTerminal), outputIsConsole_(handles.outputIsTerminal) {}

void PosixConsole::discardTypedKeys() {
  timespec pause{0, kPromptPauseNanoseconds};
  while (::nanosleep(&pause, &pause) != 0 && errno == EINTR) {
  }
  ::tcflush(STDIN_FILENO, TCIFLUSH);
  // Keys typed during the cursor question are dropped with the others.
  exitguard::dropTypedKeys();
}

void PosixConsole::waitForKey() {
  if (!waitForForeground(STDIN_FILENO)) return;
  RawTerminal terminal(STDIN_FILENO);
  if (!terminal.enter(RawTerminal::Mode::kKeyPress)) return;
  exitguard::noteKeyWait(true);
  std::string key;
  while (readKeyPress(STDIN_FILENO, key)) {
    // An answer the terminal still owed from the cursor question is no key.
    if (lateAnswersDue() && answerKind(key) != AnswerKind::kNone) {
      lateAnswerTaken();
      continue;
    }
    break;
  }
  exitguard::noteKeyWait(false);
}

}  // namespace versecore
