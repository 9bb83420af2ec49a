// The cursor question at start: where the cursor of the terminal on standard
// output stands. Asked only by a process whose standard output is its
// controlling terminal and that is in the terminal's foreground (the caller
// decides that); otherwise the display starts from column 1 of its bottom row.
//
// Keys the user typed are never taken: the terminal leaves line mode, and
// when input is already waiting then (keys typed ahead, as at shell start-up)
// nothing is asked. The position question is followed by the device
// attributes question, which practically every terminal answers, in order:
// its answer ends the wait, so a terminal that answers only that costs a
// round trip. The wait is bounded: a quarter of a second on a local terminal,
// two seconds in a remote session (SSH_CONNECTION or SSH_TTY set), where
// answers over a slow link come late but come. Keys typed during the wait
// are put back into the terminal's input (TIOCSTI) before echo is on again;
// a kernel that refuses that (dev.tty.legacy_tiocsti=0) loses them.
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

#include "versecore/ports/display.h"

namespace versecore {

struct CursorQuestion {
  std::string_view position;    // the terminal's code for the position question
  std::string_view attributes;  // the code for the device attributes question
};

// How long to wait for the answers: longer when the session is remote.
std::chrono::milliseconds cursorQuestionBound();

// Asks the terminal open as `tty` (read and write); none when nothing may be
// asked or no position came.
std::optional<Position> askCursorPosition(int tty, const CursorQuestion& question,
                                          std::chrono::milliseconds bound);

}  // namespace versecore
