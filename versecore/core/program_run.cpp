/*
 * Runs one program and ends it. execute calls the main routine and turns a RunError or an
 * allocation failure into dispatch, which lets the installed handler take an error whose
 * errorGroup is 0 once and sends everything else to reportAndEnd. Every ending path throws
 * ProgramEnd, which only execute catches, so the run unwinds from any depth. Each run links itself
 * onto currentRun for current and restores the run before it when destroyed.
 */
#include "core/program_run.h"

#include <new>
#include <utility>

#include "core/code_address.h"
#include "core/message_table.h"
#include "versecore/ports/console.h"
#include "versecore/text_screen.h"

namespace versecore {
namespace {

ProgramRun* currentRun = nullptr;

// Thrown by the run's end to leave everything in progress, however deep.
struct ProgramEnd {};

}  // namespace

ProgramRun::ProgramRun(ProgramIdentity identity, TextScreen& screen, Console& console,
                       std::function<void()> closeAllFiles)
    : moduleName_(identity.moduleName),
      numberedLines_(identity.numberedLines),
      screen_(screen),
      console_(console),
      closeAllFiles_(std::move(closeAllFiles)),
      inputIsConsole_(console.inputIsConsole()),
      outputIsConsole_(console.outputIsConsole()),
      previous_(currentRun) {
  // Pads a shorter name with blanks and cuts a longer one, so the report always shows eight
  // characters.
  moduleName_.resize(8, ' ');
  currentRun = this;
}

ProgramRun::~ProgramRun() { currentRun = previous_; }

ProgramRun* ProgramRun::current() { return currentRun; }

int ProgramRun::execute(const std::function<void()>& mainRoutine) {
  try {
    try {
      mainRoutine();
    } catch (const RunError& error) {
      dispatch(error);
    } catch (const std::bad_alloc&) {
      dispatch(RunError{errors::kOutOfMemory, numberedLines_ ? lineNumber_ : std::nullopt, {}});
    }
    // A routine that runs out of statements ends the run as endProgram does.
    end();
  } catch (const ProgramEnd&) {
  }
  return 0;
}

void ProgramRun::raise(ErrorCode code, CodeAddress address) {
  errorCode_ = code;
  throw RunError{code, numberedLines_ ? lineNumber_ : std::nullopt, address};
}

void ProgramRun::dispatch(const RunError& error) {
  errorCode_ = error.code;
  // handlerActive_ keeps a second error from trapping while the handler runs or once the run has
  // begun to finish.
  const bool trapTakes = errorHandler_ != nullptr && !handlerActive_ && errorGroup(error.code) == 0;
  if (!trapTakes) reportAndEnd(error);
  handlerActive_ = true;
  try {
    errorHandler_();
    // The handler came to its end without ending the run.
    raiseRunError(errors::kNoResume);
  } catch (const RunError& again) {
    reportAndEnd(again);
  } catch (const std::bad_alloc&) {
    reportAndEnd(RunError{errors::kOutOfMemory, numberedLines_ ? lineNumber_ : std::nullopt, {}});
  }
}

std::string ProgramRun::reportLine(const RunError& error) const {
  std::string line(reportMessageFor(error.code));
  if (reportNamesStatement(error.code)) {
    line += messageText(messageids::kIn);
    if (error.lineNumber) {
      line += messageText(messageids::kLine);
      line += std::to_string(*error.lineNumber);
      line += messageText(messageids::kOf);
    }
  }
  if (aroseWhileRunning(error.code)) {
    line += messageText(messageids::kModule);
    line += moduleName_;
    line += messageText(messageids::kAtAddress);
    line += formatCodeAddress(error.codeAddress);
  }
  return line;
}

void ProgramRun::reportAndEnd(const RunError& error) {
  handlerActive_ = false;
  errorCode_ = error.code;
  screen_.lineEnd();
  screen_.writeUnfitted(reportLine(error));
  screen_.lineEnd();
  finish(isStartupFailure(error.code));
  throw ProgramEnd{};
}

void ProgramRun::end() {
  errorCode_ = 0;
  finish(false);
  throw ProgramEnd{};
}

void ProgramRun::finish(bool afterStartupFailure) {
  handlerActive_ = true;
  if (closeAllFiles_) closeAllFiles_();
  // The key prompt follows only a report of an error that arose while running, and only when both
  // input and output are the console.
  if (errorCode_ != 0 && aroseWhileRunning(errorCode_) && inputIsConsole_ && outputIsConsole_) keyPrompt();
  if (!afterStartupFailure) screen_.restoreAtExit();
}

void ProgramRun::keyPrompt() {
  screen_.lineEnd();
  screen_.writeUnfitted(messageText(messageids::kHitAnyKey));
  console_.discardTypedKeys();
  console_.waitForKey();
  screen_.lineEnd();
}

}  // namespace versecore
