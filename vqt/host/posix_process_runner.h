// PosixProcessRunner: vqt's ProcessRunner on Linux. It starts the program
// with posix_spawnp, so the program is looked up on PATH, and reads its two
// pipes to their ends, whichever has data first.
#pragma once

#include "process_runner.h"

namespace vqt {

class PosixProcessRunner final : public ProcessRunner {
 public:
  ProcessResult run(const std::vector<std::string>& argv, const std::vector<std::string>& environment) override;
};

}  // namespace vqt
