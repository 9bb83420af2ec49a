// vqt: checks, repairs and writes verse files for VORLIX.
#include <unistd.h>

#include <iostream>

#include "file_host.h"
#include "process_runner.h"
#include "versecore/host/standard_screen.h"
#include "versecore/text_screen.h"
#include "vorlix_name_probe.h"
#include "vqt_app.h"

int main(int argc, char** argv) {
  vqt::PosixFileHost files;
  vqt::PosixProcessRunner processes;
  vqt::HostNameProbe probe;
  vqt::VqtHost host{files, processes, probe, std::cout, std::cerr, ::isatty(STDOUT_FILENO) == 1, {}};
  host.withScreen = [](const vqt::ScreenUser& use) {
    versecore::StandardScreen standard;
    use(standard.screen());
    standard.screen().restoreAtExit();
  };
  const std::vector<std::string> arguments(argv, argv + argc);
  const int status = vqt::runVqt(arguments, host);
  std::cout.flush();
  return status;
}
