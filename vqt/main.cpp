// vqt: checks, repairs and writes verse files for VORLIX.
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "host/descriptor_output.h"
#include "host/host_name_probe.h"
#include "host/local_day_clock.h"
#include "host/posix_file_host.h"
#include "host/sword/sword_verse_source.h"
#include "user_language.h"
#include "versecore/host/hosted_program.h"
#include "versecore/host/locale_text.h"
#include "versecore/text_screen.h"
#include "vqt_app.h"
#include "vqt_texts.h"

int main(int argc, char** argv) {
  // A file size limit makes a write fail with EFBIG, reported like any other
  // write error, instead of ending the process in the middle of an edit.
  std::signal(SIGXFSZ, SIG_IGN);
  vqt::DescriptorOutput standardOutput(STDOUT_FILENO);
  std::ostream out(&standardOutput);
  vqt::PosixFileHost files;
  vqt::SwordVerseSource verses(vqt::SwordVerseSource::localeDirectoryBesideProgram());
  vqt::HostNameProbe probe;
  const vqt::LocalDayClock clock;
  vqt::VqtHost host{files, verses, probe, out, std::cerr, ::isatty(STDOUT_FILENO) == 1, {}, clock,
                    versecore::localeTextConverter(), vqt::userLanguage([](const char* name) { return std::getenv(name); })};
  // The library's program run owns the screen: it hands the display back
  // (cursor shown, terminal restored) on every way out.
  host.withScreen = [](const vqt::ScreenUser& use) {
    versecore::runOnHost({vqt::kModuleName, false}, [&](versecore::HostServices& services) { use(services.screen); });
  };
  const std::vector<std::string> arguments(argv, argv + argc);
  const int status = vqt::runVqt(arguments, host);
  if (const int error = standardOutput.finish()) {
    std::cerr << vqt::texts::kProgramName << ": " << vqt::texts::kWriteError << std::strerror(error) << "\n";
    return vqt::kExitUsage;
  }
  return status;
}
