// Fault handlers: how the process meets the host's signals. Ctrl-C, a stack
// overflow, an integer divide fault and other hardware faults end the run as
// low-level faults ("run-time error R6014", "- control-BREAK encountered"):
// the terminal is handed back, files are closed and the exit status is 255.
// SIGTERM, SIGHUP and SIGQUIT hand the terminal back and then end the process
// as the signal would. Ctrl-Z (SIGTSTP) hands the terminal back while the
// process is stopped; a continue (SIGCONT) in the foreground takes it again.
// A signal that was ignored when the process started (nohup, trap '' INT)
// stays ignored. A write to a closed pipe is ignored (it fails with EPIPE).
//
// While the cursor question waits for the terminal's answers, a signal that
// would end or stop the process is only noted; the question reads the
// answers still due (within its bound) and then acts on it, so that no answer
// is left for the shell. A resize (SIGWINCH), or a continue while the key
// prompt waits, is noted too.
#pragma once

#include <string>
#include <string_view>

namespace versecore {

struct LowLevelFault {
  std::string_view code;         // "R6014"
  std::string_view description;  // "- control-BREAK encountered"
};

namespace lowlevelfaults {
inline constexpr LowLevelFault kStackOverflow{"R6000", "- stack overflow"};
inline constexpr LowLevelFault kFloatingPointNotLoaded{"R6002", "- floating point not loaded"};
inline constexpr LowLevelFault kIntegerDivideByZero{"R6003", "- integer divide by 0"};
inline constexpr LowLevelFault kNoSpaceForArguments{"R6008", "- not enough space for arguments"};
inline constexpr LowLevelFault kNoSpaceForEnvironment{"R6009", "- not enough space for environment"};
inline constexpr LowLevelFault kIllegalNearPointer{"R6012", "- illegal near pointer use"};
inline constexpr LowLevelFault kIllegalFarPointer{"R6013", "- illegal far pointer use"};
inline constexpr LowLevelFault kControlBreak{"R6014", "- control-BREAK encountered"};
inline constexpr LowLevelFault kUnexpectedInterrupt{"R6015", "- unexpected interrupt"};
}  // namespace lowlevelfaults

// The bytes a low-level fault writes to standard output: a line end,
// "run-time error ", the code, a line end, the description, a line end.
std::string lowLevelFaultText(const LowLevelFault& fault);

// Between these two calls, a signal that ends or stops the process (Ctrl-C,
// SIGTERM, SIGHUP, SIGQUIT, Ctrl-Z) is only noted; `endHoldingSignals`
// returns it (0 for none), and `actOnSignal` then does what its handler
// would have done.
void holdEndingSignalsWhileQuestionWaits();
int endHoldingSignals();
void actOnSignal(int signal);

// Whether the terminal was resized, or the process continued after a stop
// at the key prompt, since the handlers were installed.
bool screenMovedSinceStart();

// Installs the handlers (with an alternate stack for stack overflow).
void installFaultHandlers();
// Puts the default actions back (the run's last step before it exits).
void removeFaultHandlers();

}  // namespace versecore
