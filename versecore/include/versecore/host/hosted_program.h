// Running a program on the real host: the process's one text screen on
// standard output, its console, its file slots on the host file system, the
// wall clock, the fault handlers, and the program run that executes the main
// routine and ends the process's work with exit status 0 (255 after a
// low-level fault). A program's main() calls runOnHost and sees none of the
// host code behind it; vqt, which looks at a verse file as VORLIX would, also
// asks for the host's file system as a run sees it (hostFileSystem).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "versecore/run_error.h"

namespace versecore {

class Clock;
class FileSystem;
class InputFileTable;
class TextScreen;

// The per-process objects a main routine works with.
struct HostServices {
  TextScreen& screen;
  InputFileTable& files;
  const Clock& clock;            // the host's wall clock, local time
  std::string_view commandTail;  // the arguments as typed, joined by blanks
};

// The command tail of a process: its arguments after the program's name,
// joined by one blank each.
std::string joinArguments(int argc, const char* const* argv);

// Sets the process up, runs `mainRoutine` as the program run, and returns the
// exit status for main() to return. The command tail is taken from `argv`;
// the names in it, as typed, are what the file system tries first. Memory
// that runs out before the main routine starts gives the start-up report.
int runOnHost(ProgramIdentity identity, int argc, const char* const* argv,
              const std::function<void(HostServices&)>& mainRoutine);
// The same for a program that takes no command tail.
int runOnHost(ProgramIdentity identity, const std::function<void(HostServices&)>& mainRoutine);

// The host's file system as a run given the command tail `typedNames` sees
// it: the working directory on drive C:, the names as typed tried first.
std::unique_ptr<FileSystem> hostFileSystem(std::string_view typedNames);

}  // namespace versecore
