// Child processes for the tests, the one place that forks: runBinary runs one
// of the built programs as its own process, in a given working directory,
// with standard input from /dev/null and standard output captured through a
// pipe (so the program sees redirected output); startBinary and finishBinary
// do the same in two steps, for a test that acts while the program runs
// (signals, a full pipe, two programs at once); runInChild runs a piece of
// the test itself in a forked process (a lock holder, a slow writer).
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

struct BinaryResult {
  std::string output;
  int exitStatus = -1;  // -1 when the process did not exit normally
};

struct ChildOptions {
  std::string workingDirectory{};        // empty: the test's own
  std::vector<std::string> environment{};  // "NAME=value", set in the child
  int ignoredSignal = 0;                 // a signal the child starts with ignored; 0: none
  int outputPipeSize = 0;                // the capacity of the output pipe; 0: the default
  bool nonBlockingOutput = false;        // the program's end of the pipe is non-blocking
};

struct StartedBinary {
  pid_t pid = -1;
  int output = -1;  // the read end of its standard output
};

inline StartedBinary startBinary(const std::string& binary, const std::vector<std::string>& arguments,
                                 const ChildOptions& options = {}) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return {};
  if (options.nonBlockingOutput) ::fcntl(pipeEnds[1], F_SETFL, ::fcntl(pipeEnds[1], F_GETFL) | O_NONBLOCK);
  if (options.outputPipeSize > 0) ::fcntl(pipeEnds[1], F_SETPIPE_SZ, options.outputPipeSize);
  const pid_t child = ::fork();
  if (child == 0) {
    if (options.ignoredSignal != 0) ::signal(options.ignoredSignal, SIG_IGN);
    for (const std::string& variable : options.environment) ::putenv(const_cast<char*>(variable.c_str()));
    ::dup2(pipeEnds[1], STDOUT_FILENO);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    const int devNull = ::open("/dev/null", O_RDONLY);
    ::dup2(devNull, STDIN_FILENO);
    if (!options.workingDirectory.empty() && ::chdir(options.workingDirectory.c_str()) != 0) ::_exit(127);
    std::vector<char*> argv{const_cast<char*>(binary.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execv(binary.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(pipeEnds[1]);
  return {child, pipeEnds[0]};
}

// Reads the program's output to its end and waits for it; the wait status.
inline int finishBinary(const StartedBinary& started, std::string& output) {
  char buffer[65536];
  ssize_t n;
  while ((n = ::read(started.output, buffer, sizeof buffer)) > 0) output.append(buffer, static_cast<std::size_t>(n));
  ::close(started.output);
  int status = 0;
  ::waitpid(started.pid, &status, 0);
  return status;
}

// The exit status in a wait status; -1 when the process did not exit normally.
inline int exitStatusOf(int waitStatus) { return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1; }

inline BinaryResult runBinary(const std::string& binary, const std::vector<std::string>& arguments,
                              const std::string& workingDirectory) {
  const StartedBinary started = startBinary(binary, arguments, {.workingDirectory = workingDirectory});
  if (started.pid < 0) return {};
  BinaryResult result;
  result.exitStatus = exitStatusOf(finishBinary(started, result.output));
  return result;
}

// Runs `work` in a forked process, which ends with status 0 after it; its
// pid, -1 when no process could be made.
inline pid_t runInChild(const std::function<void()>& work) {
  const pid_t child = ::fork();
  if (child == 0) {
    work();
    ::_exit(0);
  }
  return child;
}

// Waits for a child process; its exit status, -1 when it did not exit normally.
inline int waitForChild(pid_t child) {
  int status = 0;
  ::waitpid(child, &status, 0);
  return exitStatusOf(status);
}

}  // namespace testsupport
