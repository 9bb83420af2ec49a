// ProcessRunner: runs another program with an argument vector (never through
// a shell), standard input from /dev/null, and collects what it writes to
// standard output and standard error. The real host is PosixProcessRunner
// (host/posix_process_runner.h).
#pragma once

#include <string>
#include <vector>

namespace vqt {

struct ProcessResult {
  int spawnError = 0;   // errno when the program could not be started (ENOENT: not installed)
  int exitStatus = -1;  // -1 when it did not exit normally
  std::string output;
  std::string errors;
};

class ProcessRunner {
 public:
  virtual ~ProcessRunner() = default;
  virtual ProcessResult run(const std::vector<std::string>& argv, const std::vector<std::string>& environment) = 0;
};

}  // namespace vqt
