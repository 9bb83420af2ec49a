#include "host/terminal_display.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "host/cursor_question.h"
#include "host/exit_guard.h"
#include "host/fault_handlers.h"
#include "host/locale_glyphs.h"
#include "host/unique_fd.h"

namespace versecore {

namespace {

// The device attributes question of the ANSI terminals. Every terminal that
// answers the ANSI position question answers it, so it follows that question
// whatever the entry names (vt100's is ESC Z, which tmux does not answer).
constexpr std::string_view kAnsiPositionQuestion = "\x1b[6n";
constexpr std::string_view kAnsiAttributesQuestion = "\x1b[c";

std::optional<Position> askStartCursor(const TerminalCodes& codes) {
  const std::string position = codes.code(TerminalCodes::Plain::kAskCursorPosition);
  std::string attributes = codes.code(TerminalCodes::Plain::kAskAttributes);
  if (position == kAnsiPositionQuestion) attributes = kAnsiAttributesQuestion;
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
  const pid_t foreground = ::tcgetpgrp(STDOUT_FILENO);
  display->inBackground_ = foreground > 0 && foreground != ::getpgrp();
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

void TerminalDisplay::hideCursor() {
  // A run in the background leaves the cursor as it is: stopped there (by
  // SIGTTOU), it would leave the user typing blind.
  if (!inBackground_) VtDisplay::hideCursor();
}

void TerminalDisplay::followMoves() {
  if (screenMovedSinceStart()) writeLinesFromHere();
}

void TerminalDisplay::putGlyphs(Position at, std::string_view glyphs, Attribute attribute) {
  followMoves();
  VtDisplay::putGlyphs(at, glyphs, attribute);
}

void TerminalDisplay::scrollUp(int top, int bottom, Attribute attribute) {
  followMoves();
  VtDisplay::scrollUp(top, bottom, attribute);
}

void TerminalDisplay::blankRows(int top, int bottom, Attribute attribute) {
  followMoves();
  VtDisplay::blankRows(top, bottom, attribute);
}

void TerminalDisplay::placeCursor(Position at) {
  followMoves();
  VtDisplay::placeCursor(at);
}

void TerminalDisplay::handBack(Position at) {
  followMoves();
  VtDisplay::handBack(at);
  flush();
  handedBack_ = true;
  exitguard::clearTerminalRestoreBytes();
}

}  // namespace versecore
