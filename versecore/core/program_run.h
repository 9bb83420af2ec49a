// ProgramRun: the one run of a program per process. It takes every RunError
// raised while the program's main routine runs, gives it to the installed
// error handler once at most, writes the unhandled-error report for the rest,
// and ends the run in its fixed order: files closed, key prompt after a report
// on the console, display handed back, exit status 0.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "versecore/run_error.h"

namespace versecore {

class Console;
class TextScreen;

class ProgramRun {
 public:
  // `closeAllFiles` closes every open input file when the run ends.
  ProgramRun(ProgramIdentity identity, TextScreen& screen, Console& console,
             std::function<void()> closeAllFiles);
  ~ProgramRun();
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  // Runs `mainRoutine` to its end and returns the exit status (always 0).
  int execute(const std::function<void()>& mainRoutine);

  // The run of this process, if one is executing.
  static ProgramRun* current();

  // Used by the free functions of run_error.h.
  [[noreturn]] void raise(ErrorCode code, CodeAddress address);
  void installHandler(ErrorHandler handler) { errorHandler_ = handler; }
  ErrorCode errorCode() const { return errorCode_; }
  [[noreturn]] void end();
  void setLine(std::uint16_t lineNumber) { lineNumber_ = lineNumber; }

 private:
  // The report's line for `error`, without its line ends.
  std::string reportLine(const RunError& error) const;
  void dispatch(const RunError& error);
  [[noreturn]] void reportAndEnd(const RunError& error);
  void finish(bool afterStartupFailure);
  void keyPrompt();

  std::string moduleName_;
  bool numberedLines_;
  TextScreen& screen_;
  Console& console_;
  std::function<void()> closeAllFiles_;
  ErrorCode errorCode_ = 0;
  ErrorHandler errorHandler_ = nullptr;
  bool handlerActive_ = false;
  std::optional<std::uint16_t> lineNumber_;
  bool inputIsConsole_;
  bool outputIsConsole_;
  ProgramRun* previous_;
};

}  // namespace versecore
