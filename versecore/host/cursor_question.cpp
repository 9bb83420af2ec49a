#include "host/cursor_question.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "core/terminal_answers.h"
#include "host/raw_terminal.h"

namespace versecore {
namespace {

constexpr auto kLocalBound = std::chrono::milliseconds(250);
constexpr auto kRemoteBound = std::chrono::milliseconds(2000);

bool inputWaiting(int tty) {
  int waiting = 0;
  return ::ioctl(tty, FIONREAD, &waiting) != 0 || waiting > 0;
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Reads what the terminal sends until the attributes' answer has come or the
// time is up.
void readAnswers(int tty, TerminalAnswers& answers, bool attributesAsked, std::chrono::milliseconds bound) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  while (attributesAsked ? !answers.attributesAnswered() : !answers.position()) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return;
    pollfd in{tty, POLLIN, 0};
    const int ready = ::poll(&in, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return;
    char buffer[64];
    const ssize_t got = ::read(tty, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return;
    answers.take(std::string_view(buffer, static_cast<std::size_t>(got)));
  }
}

// Puts typed bytes back into the terminal's input, as if typed again.
void putBack(int tty, const std::string& typed) {
  for (const char byte : typed) {
    if (::ioctl(tty, TIOCSTI, &byte) != 0) return;  // refused: the rest is lost too
  }
}

}  // namespace

std::chrono::milliseconds cursorQuestionBound() {
  const bool remote = std::getenv("SSH_CONNECTION") != nullptr || std::getenv("SSH_TTY") != nullptr;
  return remote ? kRemoteBound : kLocalBound;
}

std::optional<Position> askCursorPosition(int tty, const CursorQuestion& question,
                                          std::chrono::milliseconds bound) {
  if (question.position.empty()) return std::nullopt;
  RawTerminal terminal(tty);
  // Out of line mode first: in line mode only whole lines count as waiting.
  if (!terminal.enter(RawTerminal::Mode::kQuestion) || inputWaiting(tty)) return std::nullopt;
  TerminalAnswers answers;
  std::string asked(question.position);
  asked += question.attributes;
  if (writeAll(tty, asked)) readAnswers(tty, answers, !question.attributes.empty(), bound);
  putBack(tty, answers.typedBytes());
  terminal.restore();
  return answers.position();
}

}  // namespace versecore
