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
// are held and put back into the terminal's input (TIOCSTI) at the end of
// the run, with the terminal in the mode it was found in (see exit_guard.h);
// where the kernel refuses that (dev.tty.legacy_tiocsti=0), nothing is asked.
// A signal that ends or stops the process during the wait is acted on once
// the answers are in (see fault_handlers.h). Answers still due when the wait
// ends are known to the key prompt, which takes them for no key.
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

// Whether the kernel lets this process put keys into the input of the
// terminal open as `tty` (its controlling terminal).
bool typedKeysCanGoBack(int tty);

// Asks the terminal open as `tty` (read and write); none when nothing may be
// asked or no usable position came.
std::optional<Position> askCursorPosition(int tty, const CursorQuestion& question,
                                          std::chrono::milliseconds bound);

// Whether an answer the terminal owes may still come (the wait ended before
// it), and that one such answer has come.
bool lateAnswersDue();
void lateAnswerTaken();

}  // namespace versecore
