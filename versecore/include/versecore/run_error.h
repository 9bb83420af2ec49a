// RunError and the calls that raise, trap and end: the one way every failing
// operation of the system reports its failure. A raise never returns: the
// RunError travels (as a C++ exception) to the program run, which hands it to
// the program's error handler or writes the unhandled-error report. These
// calls are the program run's public face: their definitions (run_error.cpp)
// act on the process's current run (core/program_run.h), which in turn uses
// only the types declared here. Without a run, in a test of one operation, a
// raise is a plain exception and endProgram ends the process.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "versecore/error_code.h"

namespace versecore {

// The place of a failing call in the program's code, shown by the report as
// two groups of four hexadecimal digits, segment first.
struct CodeAddress {
  std::uint16_t segment = 0;
  std::uint16_t offset = 0;
};

struct RunError {
  ErrorCode code = 0;
  std::optional<std::uint16_t> lineNumber;  // only for programs with numbered lines
  CodeAddress codeAddress;
};

// Who the run belongs to, as its report names it.
struct ProgramIdentity {
  std::string_view moduleName;  // the program's name in capitals, at most 8 characters
  bool numberedLines = false;   // reports name the failing line
};

// Raises the numbered error `number`; 0 and numbers outside 1 to 255 raise 5.
[[noreturn]] void raiseError(std::int16_t number);

// Raises `code` as it stands (any group). The library's failing operations
// use it; the failing site is the caller of the operation that raised.
[[noreturn]] void raiseRunError(ErrorCode code);

// Makes `handler` the program's error handler (at most one per program).
using ErrorHandler = void (*)();
void installErrorTrap(ErrorHandler handler);

// The code of the error last raised; 0 when none (or after endProgram).
ErrorCode currentErrorCode();

// Ends the run normally: closes files, hands the display back, exit status 0.
[[noreturn]] void endProgram();

// The message the unhandled-error report prints for `code`: the standard
// message of a numbered error ("File not found"), or the text of a run,
// start-up or low-level failure; "Unprintable error" for a number without one.
std::string_view reportMessageFor(ErrorCode code);

// Tells the run which numbered program line is executing now; a raise takes
// it as the failing site's line number. Only programs with numbered lines
// call it.
void atLine(std::uint16_t lineNumber);

}  // namespace versecore
