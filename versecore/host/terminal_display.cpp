#include "host/terminal_display.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "host/exit_guard.h"

namespace versecore {

namespace {

constexpr auto kReportTimeout = std::chrono::milliseconds(250);
constexpr std::size_t kLongestAnswer = 64;

// Reads what the terminal sends until a report ends ('R'), the answer grows
// too long or the time is up.
std::string readAnswer(int fd) {
  std::string answer;
  const auto deadline = std::chrono::steady_clock::now() + kReportTimeout;
  while (answer.size() < kLongestAnswer && answer.find('R') == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd p{fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    char buffer[kLongestAnswer];
    const ssize_t got = ::read(fd, buffer, kLongestAnswer - answer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    answer.append(buffer, static_cast<std::size_t>(got));
  }
  return answer;
}

// Asks the controlling terminal where its cursor stands with the terminal's
// own question (`query`; none, no question). Only a process in the
// terminal's foreground asks (a background one would be stopped); the
// terminal's settings are always put back.
std::optional<Position> askCursorPosition(std::string_view query) {
  if (query.empty()) return std::nullopt;
  const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<Position> position;
  termios saved{};
  if (::tcgetpgrp(fd) == ::getpgrp() && ::tcgetattr(fd, &saved) == 0) {
    termios raw = saved;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    exitGuard::noteRawMode(fd, saved);
    if (::tcsetattr(fd, TCSANOW, &raw) == 0) {
      if (::write(fd, query.data(), query.size()) == static_cast<ssize_t>(query.size()))
        position = parseCursorPositionReport(readAnswer(fd));
      while (::tcsetattr(fd, TCSANOW, &saved) != 0 && errno == EINTR) {
      }
    }
    exitGuard::clearRawMode(fd);
  }
  ::close(fd);
  return position;
}

VtDisplay::Geometry probeStdout(const TerminalCodes& codes) {
  VtDisplay::Geometry geometry;  // 80 by 25
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
    geometry.columns = size.ws_col;
    geometry.rows = size.ws_row;
  }
  geometry.start = askCursorPosition(codes.code(TerminalCodes::Plain::kAskCursorPosition))
                       .value_or(Position{geometry.rows, 1});
  return geometry;
}

}  // namespace

TerminalDisplay::TerminalDisplay(const TerminfoCodes& terminalCodes, Geometry geometry)
    : TerminalHolder{StdoutStream(STDOUT_FILENO), terminalCodes}, VtDisplay(stdoutStream, codes, geometry) {}

std::unique_ptr<TerminalDisplay> TerminalDisplay::openForStdout() {
  const TerminfoCodes codes = TerminfoCodes::load(nullptr, STDOUT_FILENO);
  return std::unique_ptr<TerminalDisplay>(new TerminalDisplay(codes, probeStdout(codes)));
}

void TerminalDisplay::beforeFirstOutput() { exitGuard::setTerminalRestoreBytes(restoreBytes()); }

void TerminalDisplay::handBack(Position at) {
  VtDisplay::handBack(at);
  flush();
  exitGuard::clearTerminalRestoreBytes();
}

}  // namespace versecore
