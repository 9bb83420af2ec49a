#include "host/fault_handlers.h"

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstring>

#include "versecore/message_table.h"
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

[[noreturn]] void endWithFault(const FaultMessage& message) {
  exitguard::restoreTerminal();
  exitguard::writeToStdout(message.bytes, message.length);
  exitguard::closeDescriptors();
  ::_exit(kFaultExitStatus);
}

bool nearStack(const void* address) {
  const auto where = reinterpret_cast<std::uintptr_t>(address);
  constexpr std::uintptr_t kSlack = 1024 * 1024;
  return stackTop != 0 && where <= stackTop && where + kSlack >= stackLimit;
}

void onFault(int signal, siginfo_t* info, void*) {
  switch (signal) {
    case SIGINT: endWithFault(controlBreak);
    case SIGFPE: endWithFault(divideByZero);
    case SIGSEGV: endWithFault(nearStack(info ? info->si_addr : nullptr) ? stackOverflow : nearPointer);
    case SIGBUS: endWithFault(farPointer);
    default: endWithFault(unexpected);
  }
}

void onTerminate(int signal) {
  exitguard::restoreTerminal();
  exitguard::closeDescriptors();
  ::signal(signal, SIG_DFL);
  ::raise(signal);  // delivered as soon as this handler returns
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
  for (int signal : {SIGINT, SIGFPE, SIGSEGV, SIGBUS, SIGILL}) ::sigaction(signal, &fault, nullptr);

  struct sigaction terminate{};
  terminate.sa_handler = onTerminate;
  sigfillset(&terminate.sa_mask);
  for (int signal : {SIGTERM, SIGHUP, SIGQUIT}) ::sigaction(signal, &terminate, nullptr);

  ::signal(SIGPIPE, SIG_IGN);
}

void removeFaultHandlers() {
  for (int signal : {SIGINT, SIGFPE, SIGSEGV, SIGBUS, SIGILL, SIGTERM, SIGHUP, SIGQUIT}) ::signal(signal, SIG_DFL);
}

}  // namespace versecore
