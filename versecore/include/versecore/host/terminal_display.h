// TerminalDisplay: the terminal on standard output as the console display.
// Its size is the terminal's (80 by 25 when it cannot be read) and stays as
// it was at start; its start cursor is asked of the terminal with a cursor
// position report (a quarter of a second at most; without an answer, column 1
// of the bottom row). From the first bytes it writes until it is handed back,
// the bytes that hand the terminal back are left with the exit guard, so that
// a fault or a terminating signal still leaves the cursor shown and the
// colours reset.
#pragma once

#include <memory>

#include "versecore/host/stdout_stream.h"
#include "versecore/vt_display.h"

namespace versecore {

namespace detail {
// Holds the stream so that it is built before the VtDisplay that writes to it.
struct StdoutHolder {
  StdoutStream stdoutStream;
};
}  // namespace detail

class TerminalDisplay final : private detail::StdoutHolder, public VtDisplay {
 public:
  // The display of the terminal on standard output (which the caller has
  // found to be a terminal).
  static std::unique_ptr<TerminalDisplay> openForStdout();

  void handBack(Position at) override;

 private:
  explicit TerminalDisplay(Geometry geometry);
  void beforeFirstOutput() override;
};

}  // namespace versecore
