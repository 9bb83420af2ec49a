#include "host/cursor_question.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "core/terminal_answers.h"
#include "host/exit_guard.h"
#include "host/fault_handlers.h"
#include "host/raw_terminal.h"

namespace versecore {
namespace {

constexpr auto kLocalBound = std::chrono::milliseconds(250);
constexpr auto kRemoteBound = std::chrono::milliseconds(2000);

// Answers the terminal still owed when the wait ended.
std::atomic<int> answersDue{0};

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
// time is up. A signal noted meanwhile does not cut the wait short: the
// answers still due are read first.
void readAnswers(int tty, TerminalAnswers& answers, bool attributesAsked, std::chrono::milliseconds bound) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  while (attributesAsked ? !answers.attributesAnswered() : !answers.positionAnswered()) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return;
    pollfd in{tty, POLLIN, 0};
    const int ready = ::poll(&in, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return;
    char buffer[256];
    const ssize_t got = ::read(tty, buffer, sizeof buffer);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got <= 0) return;
    answers.take(std::string_view(buffer, static_cast<std::size_t>(got)));
  }
}

}  // namespace

std::chrono::milliseconds cursorQuestionBound() {
  const bool remote = std::getenv("SSH_CONNECTION") != nullptr || std::getenv("SSH_TTY") != nullptr;
  return remote ? kRemoteBound : kLocalBound;
}

bool typedKeysCanGoBack(int tty) {
  // With no byte to put, the kernel answers EFAULT where it would take one,
  // and EIO (dev.tty.legacy_tiocsti=0) or EPERM where it refuses.
  return ::ioctl(tty, TIOCSTI, nullptr) != 0 && errno == EFAULT;
}

std::optional<Position> askCursorPosition(int tty, const CursorQuestion& question,
                                          std::chrono::milliseconds bound) {
  if (question.position.empty() || !typedKeysCanGoBack(tty)) return std::nullopt;
  RawTerminal terminal(tty);
  // Out of line mode first: in line mode only whole lines count as waiting.
  if (!terminal.enter(RawTerminal::Mode::kQuestion) || inputWaiting(tty)) return std::nullopt;
  TerminalAnswers answers;
  std::string asked(question.position);
  asked += question.attributes;
  const bool attributesAsked = !question.attributes.empty();
  holdEndingSignalsWhileQuestionWaits();
  if (writeAll(tty, asked)) readAnswers(tty, answers, attributesAsked, bound);
  const int signal = endHoldingSignals();
  answersDue.store((answers.positionAnswered() ? 0 : 1) + (attributesAsked && !answers.attributesAnswered() ? 1 : 0));
  // Keys typed meanwhile go back at the end, with the terminal as found,
  // so that it edits and echoes them as typed.
  exitguard::holdTypedKeys(tty, answers.typedBytes());
  if (signal != 0) actOnSignal(signal);
  terminal.restore();
  return answers.position();
}

bool lateAnswersDue() { return answersDue.load() > 0; }

void lateAnswerTaken() {
  if (answersDue.load() > 0) answersDue.fetch_sub(1);
}

}  // namespace versecore
