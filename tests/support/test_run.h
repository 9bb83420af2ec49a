// TestRun: one program run inside the test process, set up as the real host
// sets it up but over test doubles: the caller's text screen, a console whose
// terminal flags the test chooses and whose key prompt is logged, and the
// input-file table over a host directory as drive C: (the directory is also
// the current directory). Closing the files at the end is logged too, as
// "close files", in the same event log.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/program_run.h"
#include "fake_console.h"
#include "host/host_file_system.h"
#include "versecore/text_input_file.h"
#include "versecore/text_screen.h"

namespace testsupport {

class TestRun {
 public:
  // A run whose files are those below `root`; `screen` must outlive the run.
  TestRun(versecore::ProgramIdentity identity, versecore::TextScreen& screen, const std::filesystem::path& root,
          bool inputIsConsole = false, bool outputIsConsole = false)
      : console_(inputIsConsole, outputIsConsole, events_),
        fileSystem_(root.string(), [] { return std::vector<std::string>{}; }),
        files_(fileSystem_),
        run_(identity, screen, console_, [this] {
          events_.push_back("close files");
          files_.closeAll();
        }) {}

  // Runs `mainRoutine` as the program run; the exit status.
  int execute(const std::function<void()>& mainRoutine) { return run_.execute(mainRoutine); }

  versecore::InputFileTable& files() { return files_; }
  // The key prompt's calls and the closing of the files, in order.
  const std::vector<std::string>& events() const { return events_; }

 private:
  std::vector<std::string> events_;
  FakeConsole console_;
  versecore::HostFileSystem fileSystem_;
  versecore::InputFileTable files_;
  versecore::ProgramRun run_;
};

}  // namespace testsupport
