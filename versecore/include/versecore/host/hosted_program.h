// Running a program on the real host: the process's one text screen on
// standard output, its console, its file slots on the host file system, the
// wall clock, the fault handlers, and the program run that executes the main
// routine and ends the process's work with exit status 0 (255 after a
// low-level fault). The one public header of the Linux layer: a program's
// main() calls runOnHost and never sees the host code behind it.
#pragma once

#include <functional>

#include "versecore/run_error.h"

namespace versecore {

class Clock;
class InputFileTable;
class TextScreen;

// The per-process objects a main routine works with.
struct HostServices {
  TextScreen& screen;
  InputFileTable& files;
  const Clock& clock;  // the host's wall clock, local time
};

// Sets the process up, runs `mainRoutine` as the program run, and returns the
// exit status for main() to return.
int runOnHost(ProgramIdentity identity, const std::function<void(HostServices&)>& mainRoutine);

}  // namespace versecore
