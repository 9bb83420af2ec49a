#include "host/terminal_display.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "host/cursor_question.h"
#include "host/exit_guard.h"
#include "host/locale_glyphs.h"
#include "host/unique_fd.h"

namespace versecore {

namespace {

// The device attributes question of the ANSI terminals, for an entry that
// names a position question of that family but no attributes question.
constexpr std::string_view kAnsiPositionQuestion = "\x1b[6n";
constexpr std::string_view kAnsiAttributesQuestion = "\x1b[c";

std::optional<Position> askStartCursor(const TerminalCodes& codes) {
  const std::string position = codes.code(TerminalCodes::Plain::kAskCursorPosition);
  std::string attributes = codes.code(TerminalCodes::Plain::kAskAttributes);
  if (attributes.empty() && position == kAnsiPositionQuestion) attributes = kAnsiAttributesQuestion;
  // Standard output is the controlling terminal, which may be open for
  // writing only: the answers are read through /dev/tty.
  const UniqueFd tty(::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC));
  if (tty.get() < 0) return std::nullopt;
  return askCursorPosition(tty.get(), {position, attributes}, cursorQuestionBound());
}

VtDisplay::Geometry probeStdout(const TerminalCodes& codes, bool mayAsk) {
  VtDisplay::Geometry geometry;  // 80 by 25
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
    geometry.columns = size.ws_col;
    geometry.rows = size.ws_row;
  }
  std::optional<Position> start;
  if (mayAsk) start = askStartCursor(codes);
  geometry.start = start.value_or(Position{geometry.rows, 1});
  return geometry;
}

}  // namespace

TerminalDisplay::TerminalDisplay(const TerminfoCodes& terminalCodes, Geometry geometry)
    : TerminalHolder{StdoutStream(STDOUT_FILENO), terminalCodes}, VtDisplay(stdoutStream, codes, geometry) {}

std::unique_ptr<TerminalDisplay> TerminalDisplay::openForStdout(bool mayAskCursor) {
  const TerminfoCodes codes = TerminfoCodes::load(nullptr, STDOUT_FILENO);
  std::unique_ptr<TerminalDisplay> display(new TerminalDisplay(codes, probeStdout(codes, mayAskCursor)));
  display->useGlyphs(glyphsForLocale());
  return display;
}

void TerminalDisplay::beforeFirstOutput() {
  exitguard::setTerminalRestoreBytes(restoreBytes(), suspendBytes());
}

void TerminalDisplay::flush() {
  VtDisplay::flush();
  if (!handedBack_) exitguard::setResumeBytes(resumeBytes());
}

void TerminalDisplay::handBack(Position at) {
  VtDisplay::handBack(at);
  flush();
  handedBack_ = true;
  exitguard::clearTerminalRestoreBytes();
}

}  // namespace versecore
