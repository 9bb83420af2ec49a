// TerminalDisplay: the terminal on standard output as the console display,
// drawn with the codes its terminal database entry (the one TERM names) gives.
// Its size is the terminal's (80 by 25 when it cannot be read) and stays as
// it was at start; its start cursor is asked of the terminal (see
// cursor_question.h) when the caller allows it and the terminal names a code
// for the question; otherwise, or without an answer, it is column 1 of the
// bottom row. From the first bytes it writes until it is handed back, the
// bytes that hand the terminal back are left with the exit guard, so that a
// fault or a terminating signal still leaves the cursor shown, the colours
// reset and the whole screen scrolling, and a stop shows the cursor until the
// process continues. A run in the background (not in the foreground of the
// terminal on standard output) never hides the cursor. After a resize, or a
// continue at the key prompt, the rows remembered no longer say where things
// are: from then on the terminal is written to as lines from where its
// cursor stands, and handed back on a fresh line there.
#pragma once

#include <memory>

#include "core/vt_display.h"
#include "host/stdout_stream.h"
#include "host/terminfo_codes.h"

namespace versecore {

namespace detail {
// Holds the stream and the codes so that they are built before the VtDisplay
// that uses them.
struct TerminalHolder {
  StdoutStream stdoutStream;
  TerminfoCodes codes;
};
}  // namespace detail

class TerminalDisplay final : private detail::TerminalHolder, public VtDisplay {
 public:
  // The display of the terminal on standard output (which the caller has
  // found to be a terminal); `mayAskCursor` when standard output is the
  // controlling terminal and the process is in its foreground.
  static std::unique_ptr<TerminalDisplay> openForStdout(bool mayAskCursor);

  void putGlyphs(Position at, std::string_view glyphs, Attribute attribute) override;
  void scrollUp(int top, int bottom, Attribute attribute) override;
  void blankRows(int top, int bottom, Attribute attribute) override;
  void placeCursor(Position at) override;
  void hideCursor() override;
  void handBack(Position at) override;
  void flush() override;

 private:
  TerminalDisplay(const TerminfoCodes& codes, Geometry geometry);
  void beforeFirstOutput() override;
  // After a resize, or a continue at the key prompt: lines from where the
  // cursor stands.
  void followMoves();

  bool handedBack_ = false;
  bool inBackground_ = false;
};

}  // namespace versecore
