#include "versecore/host/hosted_program.h"

#include <unistd.h>

#include <new>
#include <string>
#include <string_view>

#include "core/message_table.h"
#include "core/program_run.h"
#include "host/exit_guard.h"
#include "host/fault_handlers.h"
#include "host/host_file_system.h"
#include "host/posix_console.h"
#include "host/standard_handles.h"
#include "host/standard_screen.h"
#include "host/system_clock.h"
#include "versecore/text_input_file.h"

namespace versecore {
namespace {

// A start-up failure before the text screen exists: the report alone, written
// straight to standard output, without taking memory.
int reportEarlyStartupFailure(ErrorCode code) noexcept {
  constexpr std::string_view kLineEnd = "\r\n";
  const std::string_view message = reportMessageFor(code);
  exitguard::writeToStdout(kLineEnd.data(), kLineEnd.size());
  exitguard::writeToStdout(message.data(), message.size());
  exitguard::writeToStdout(kLineEnd.data(), kLineEnd.size());
  return 0;
}

}  // namespace

std::string joinArguments(int argc, const char* const* argv) {
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) tail += ' ';
    tail += argv[i];
  }
  return tail;
}

int runOnHost(ProgramIdentity identity, int argc, const char* const* argv,
              const std::function<void(HostServices&)>& mainRoutine) {
  int status = 0;
  // Everything that takes memory before the main routine runs is inside: a
  // failure ends in the start-up report "Out of memory", never in an abort.
  try {
    installFaultHandlers();
    const std::string commandTail = joinArguments(argc, argv);
    const StandardHandles handles = StandardHandles::probe();
    StandardScreen standard(handles);
    PosixConsole console(handles);
    HostFileSystem fileSystem;
    fileSystem.addTypedNames(commandTail);
    InputFileTable files(fileSystem);
    ProgramRun run(identity, standard.screen(), console, [&files] { files.closeAll(); });
    SystemClock clock;
    HostServices services{standard.screen(), files, clock, commandTail};
    status = run.execute([&] { mainRoutine(services); });
    // Keys typed while the cursor question waited, now that the terminal is
    // as it was found: it edits and echoes them as the keys they were.
    exitguard::giveBackTypedKeys();
  } catch (const std::bad_alloc&) {
    status = reportEarlyStartupFailure(errors::kStartupOutOfMemory);
  }
  removeFaultHandlers();
  return status;
}

int runOnHost(ProgramIdentity identity, const std::function<void(HostServices&)>& mainRoutine) {
  return runOnHost(identity, 0, nullptr, mainRoutine);
}

std::unique_ptr<FileSystem> hostFileSystem(std::string_view typedNames) {
  auto fileSystem = std::make_unique<HostFileSystem>();
  fileSystem->addTypedNames(typedNames);
  return fileSystem;
}

}  // namespace versecore
