/*
 * Runs a program with standard input from /dev/null and its standard output and error on two
 * pipes, reads both to their ends, then waits for it. The pipes are O_CLOEXEC, so the child keeps
 * only the dup2 copies on descriptors 1 and 2. spawnError holds a pipe or spawn error, and
 * exitStatus is set only when the program exits normally.
 */
#include "host/posix_process_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace vqt {
namespace {

// The pointers stay valid only while `strings` lives unchanged; the closing null is what
// posix_spawnp expects.
std::vector<char*> pointersTo(const std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (const std::string& s : strings) pointers.push_back(const_cast<char*>(s.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

// Reads both pipes to their ends, whichever has data first.
void drain(int outputFd, int errorFd, ProcessResult& result) {
  // An fd of -1 makes poll skip that pipe; a pipe is dropped at end of file or on a read error
  // other than EINTR.
  pollfd fds[2] = {{outputFd, POLLIN, 0}, {errorFd, POLLIN, 0}};
  std::string* sinks[2] = {&result.output, &result.errors};
  int open = 2;
  char buffer[8192];
  while (open > 0) {
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        fds[i].fd = -1;
        --open;
      }
    }
  }
}

}  // namespace

ProcessResult PosixProcessRunner::run(const std::vector<std::string>& argv, const std::vector<std::string>& environment) {
  ProcessResult result;
  int outputPipe[2];
  int errorPipe[2];
  if (::pipe2(outputPipe, O_CLOEXEC) != 0) {
    result.spawnError = errno;
    return result;
  }
  if (::pipe2(errorPipe, O_CLOEXEC) != 0) {
    result.spawnError = errno;
    ::close(outputPipe[0]);
    ::close(outputPipe[1]);
    return result;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, outputPipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, errorPipe[1], STDERR_FILENO);
  std::vector<char*> arguments = pointersTo(argv);
  std::vector<char*> variables = pointersTo(environment);
  pid_t child = -1;
  // posix_spawnp looks the program up on the PATH of the environment vqt runs in.
  const int error = ::posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), variables.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(outputPipe[1]);
  ::close(errorPipe[1]);
  if (error != 0) {
    result.spawnError = error;
  } else {
    drain(outputPipe[0], errorPipe[0], result);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A program ended by a signal leaves exitStatus at its default.
    if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
  }
  ::close(outputPipe[0]);
  ::close(errorPipe[0]);
  return result;
}

}  // namespace vqt
