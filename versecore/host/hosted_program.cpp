#include "versecore/host/hosted_program.h"

#include <unistd.h>

#include <new>
#include <string>

#include "versecore/message_table.h"
#include "core/program_run.h"
#include "host/fault_handlers.h"
#include "versecore/host/host_file_system.h"
#include "host/posix_console.h"
#include "host/standard_handles.h"
#include "host/standard_screen.h"
#include "host/system_clock.h"
#include "versecore/text_input_file.h"

namespace versecore {
namespace {

// A start-up failure before the text screen exists: the report alone, written
// straight to standard output.
int reportEarlyStartupFailure(ErrorCode code) {
  std::string report = "\r\n";
  report += reportMessageFor(code);
  report += "\r\n";
  [[maybe_unused]] const ssize_t ignored = ::write(STDOUT_FILENO, report.data(), report.size());
  return 0;
}

}  // namespace

int runOnHost(ProgramIdentity identity, const std::function<void(HostServices&)>& mainRoutine) {
  installFaultHandlers();
  int status = 0;
  try {
    const StandardHandles handles = StandardHandles::probe();
    StandardScreen standard(handles);
    PosixConsole console(handles);
    HostFileSystem fileSystem;
    InputFileTable files(fileSystem);
    ProgramRun run(identity, standard.screen(), console, [&files] { files.closeAll(); });
    SystemClock clock;
    HostServices services{standard.screen(), files, clock};
    status = run.execute([&] { mainRoutine(services); });
  } catch (const std::bad_alloc&) {
    status = reportEarlyStartupFailure(errors::kStartupOutOfMemory);
  }
  removeFaultHandlers();
  return status;
}

}  // namespace versecore
