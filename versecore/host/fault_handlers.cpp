#include "host/fault_handlers.h"

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>

#include "core/message_table.h"
#include "host/exit_guard.h"

namespace versecore {
namespace {

constexpr int kFaultExitStatus = 255;
constexpr std::size_t kAltStackSize = 64 * 1024;
alignas(16) char altStack[kAltStackSize];

// Where the main thread's stack lies, for telling a stack overflow from a
// stray pointer.
std::uintptr_t stackTop = 0;
std::uintptr_t stackLimit = 0;

// The texts a handler writes, composed before any signal can arrive.
struct FaultMessage {
  char bytes[96];
  std::size_t length = 0;
};
FaultMessage controlBreak, stackOverflow, divideByZero, nearPointer, farPointer, unexpected;

void compose(FaultMessage& message, const LowLevelFault& fault) {
  const std::string text = lowLevelFaultText(fault);
  message.length = text.size() < sizeof message.bytes ? text.size() : sizeof message.bytes;
  std::memcpy(message.bytes, text.data(), message.length);
}

// While the cursor question waits, a signal that ends or stops the process is
// noted here and acted on once the terminal's answers are in.
std::atomic<bool> questionWaiting{false};
std::atomic<int> signalNoted{0};
// A resize or a continue since start: rows remembered from before no longer
// say where things are on the screen.
std::atomic<bool> screenMoved{false};

bool noteWhileQuestionWaits(int signal) {
  if (!questionWaiting.load()) return false;
  signalNoted.store(signal);
  return true;
}

[[noreturn]] void endWithFault(const FaultMessage& message) {
  exitguard::restoreTerminal();
  exitguard::writeAtEnd(message.bytes, message.length);
  exitguard::closeDescriptors();
  exitguard::handOverUnwritten();
  ::_exit(kFaultExitStatus);
}

bool nearStack(const void* address) {
  const auto where = reinterpret_cast<std::uintptr_t>(address);
  constexpr std::uintptr_t kSlack = 1024 * 1024;
  return stackTop != 0 && where <= stackTop && where + kSlack >= stackLimit;
}

void onFault(int signal, siginfo_t* info, void*) {
  switch (signal) {
    case SIGINT:
      if (noteWhileQuestionWaits(signal)) return;
      // Ctrl-C drops what was typed before it, as the terminal itself does.
      exitguard::dropTypedKeys();
      endWithFault(controlBreak);
    case SIGFPE: endWithFault(divideByZero);
    case SIGSEGV: endWithFault(nearStack(info ? info->si_addr : nullptr) ? stackOverflow : nearPointer);
    case SIGBUS: endWithFault(farPointer);
    default: endWithFault(unexpected);
  }
}

void onTerminate(int signal) {
  if (noteWhileQuestionWaits(signal)) return;
  exitguard::restoreTerminal();
  exitguard::closeDescriptors();
  exitguard::handOverUnwritten();
  ::signal(signal, SIG_DFL);
  ::raise(signal);  // delivered as soon as this handler returns
}

// Ctrl-Z: the terminal handed back (settings found, cursor shown), then the
// stop itself, by the default action; the process goes on from here when it
// is continued, and the continue handler has taken the terminal again.
void onStop(int signal) {
  if (noteWhileQuestionWaits(signal)) return;
  const int savedErrno = errno;
  exitguard::leaveForStop();
  struct sigaction byDefault {}, ours{};
  byDefault.sa_handler = SIG_DFL;
  ::sigaction(SIGTSTP, &byDefault, &ours);
  sigset_t stop, before;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &stop, &before);
  ::raise(SIGTSTP);  // stopped here until continued
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
  ::sigaction(SIGTSTP, &ours, nullptr);
  errno = savedErrno;
}

void onContinue(int) {
  const int savedErrno = errno;
  // Continued at the key prompt, the shell has written below the program's
  // last line; in the middle of output, drawing goes on where it was.
  if (exitguard::waitingForKey()) screenMoved.store(true);
  exitguard::takeBackAfterContinue();
  errno = savedErrno;
}

void onResize(int) { screenMoved.store(true); }

// The signals from outside that the process handles, and what it found for
// each at start. A signal ignored at start (nohup, trap '' INT) stays ignored.
struct Handled {
  int signal;
  struct sigaction found;
  bool installed;
};
Handled handled[] = {{SIGINT, {}, false},  {SIGTERM, {}, false}, {SIGHUP, {}, false},
                     {SIGQUIT, {}, false}, {SIGTSTP, {}, false}, {SIGCONT, {}, false},
                     {SIGWINCH, {}, false}};

void installUnlessIgnored(int signal, const struct sigaction& action) {
  for (Handled& h : handled) {
    if (h.signal != signal) continue;
    if (::sigaction(signal, nullptr, &h.found) != 0 || h.found.sa_handler == SIG_IGN) return;
    h.installed = ::sigaction(signal, &action, nullptr) == 0;
  }
}

void noteStack() {
  int here = 0;
  stackTop = reinterpret_cast<std::uintptr_t>(&here);
  rlimit limit{};
  std::uintptr_t size = 8 * 1024 * 1024;
  if (::getrlimit(RLIMIT_STACK, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) size = limit.rlim_cur;
  stackLimit = stackTop > size ? stackTop - size : 0;
}

}  // namespace

std::string lowLevelFaultText(const LowLevelFault& fault) {
  std::string text = "\r\n";
  text += messageText(messageids::kRunTimeError);
  text += fault.code;
  text += "\r\n";
  text += fault.description;
  text += "\r\n";
  return text;
}

void installFaultHandlers() {
  compose(controlBreak, lowlevelfaults::kControlBreak);
  compose(stackOverflow, lowlevelfaults::kStackOverflow);
  compose(divideByZero, lowlevelfaults::kIntegerDivideByZero);
  compose(nearPointer, lowlevelfaults::kIllegalNearPointer);
  compose(farPointer, lowlevelfaults::kIllegalFarPointer);
  compose(unexpected, lowlevelfaults::kUnexpectedInterrupt);
  noteStack();

  stack_t alternate{};
  alternate.ss_sp = altStack;
  alternate.ss_size = kAltStackSize;
  ::sigaltstack(&alternate, nullptr);

  struct sigaction fault{};
  fault.sa_sigaction = onFault;
  fault.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigfillset(&fault.sa_mask);
  // A fault the processor raises cannot be ignored: these always get a handler.
  for (int signal : {SIGFPE, SIGSEGV, SIGBUS, SIGILL}) ::sigaction(signal, &fault, nullptr);
  installUnlessIgnored(SIGINT, fault);

  struct sigaction terminate{};
  terminate.sa_handler = onTerminate;
  sigfillset(&terminate.sa_mask);
  for (int signal : {SIGTERM, SIGHUP, SIGQUIT}) installUnlessIgnored(signal, terminate);

  struct sigaction stop{};
  stop.sa_handler = onStop;
  stop.sa_flags = SA_RESTART;
  installUnlessIgnored(SIGTSTP, stop);
  struct sigaction resume{};
  resume.sa_handler = onContinue;
  resume.sa_flags = SA_RESTART;
  installUnlessIgnored(SIGCONT, resume);
  struct sigaction resize{};
  resize.sa_handler = onResize;
  resize.sa_flags = SA_RESTART;
  installUnlessIgnored(SIGWINCH, resize);

  ::signal(SIGPIPE, SIG_IGN);
}

void holdEndingSignalsWhileQuestionWaits() {
  signalNoted.store(0);
  questionWaiting.store(true);
}

int endHoldingSignals() {
  questionWaiting.store(false);
  return signalNoted.exchange(0);
}

void actOnSignal(int signal) {
  switch (signal) {
    case SIGINT: onFault(SIGINT, nullptr, nullptr); break;
    case SIGTSTP: onStop(SIGTSTP); break;
    case SIGTERM:
    case SIGHUP:
    case SIGQUIT: onTerminate(signal); break;
    default: break;
  }
}

bool screenMovedSinceStart() { return screenMoved.load(); }

void removeFaultHandlers() {
  for (int signal : {SIGFPE, SIGSEGV, SIGBUS, SIGILL}) ::signal(signal, SIG_DFL);
  for (Handled& h : handled) {
    if (h.installed) ::sigaction(h.signal, &h.found, nullptr);
    h.installed = false;
  }
}

}  // namespace versecore
