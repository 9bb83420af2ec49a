/*
 * Implements the free error and ending functions on top of the current ProgramRun, with a plain
 * fallback when no run exists.
 */
#include "versecore/run_error.h"

#include <cstdlib>

#include "core/code_address.h"
#include "core/program_run.h"

namespace versecore {
namespace {

// The address comes from the raising function's return address, so noinline on both callers keeps
// it at the call site in the program.
[[noreturn]] void raiseAt(ErrorCode code, const void* returnAddress) {
  const CodeAddress address = codeAddressOf(returnAddress);
  if (ProgramRun* run = ProgramRun::current()) run->raise(code, address);
  throw RunError{code, std::nullopt, address};
}

}  // namespace

[[gnu::noinline]] void raiseError(std::int16_t number) {
  // Numbers outside 1 to 255, such as 0 or 300, raise Illegal function call instead.
  const ErrorCode code = (number >= 1 && number <= 255) ? static_cast<ErrorCode>(number) : errors::kIllegalFunctionCall;
  raiseAt(code, __builtin_return_address(0));
}

[[gnu::noinline]] void raiseRunError(ErrorCode code) { raiseAt(code, __builtin_return_address(0)); }

void installErrorTrap(ErrorHandler handler) {
  if (ProgramRun* run = ProgramRun::current()) run->installHandler(handler);
}

ErrorCode currentErrorCode() {
  const ProgramRun* run = ProgramRun::current();
  return run ? run->errorCode() : 0;
}

void endProgram() {
  if (ProgramRun* run = ProgramRun::current()) run->end();
  // Without a run there is nothing to end but the process itself.
  std::exit(0);
}

void atLine(std::uint16_t lineNumber) {
  if (ProgramRun* run = ProgramRun::current()) run->setLine(lineNumber);
}

}  // namespace versecore
