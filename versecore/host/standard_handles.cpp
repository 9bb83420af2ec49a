#include "host/standard_handles.h"

#include <termios.h>
#include <unistd.h>

namespace versecore {

StandardHandles StandardHandles::probe() {
  StandardHandles handles;
  handles.inputIsTerminal = ::isatty(STDIN_FILENO) == 1;
  handles.outputIsTerminal = ::isatty(STDOUT_FILENO) == 1;
  // The session of a terminal is known only to a process that has it as its
  // controlling terminal; any other terminal answers with a failure.
  const pid_t session = ::getsid(0);
  handles.outputIsForegroundControllingTerminal = handles.outputIsTerminal && session > 0 &&
                                                  ::tcgetsid(STDOUT_FILENO) == session &&
                                                  ::tcgetpgrp(STDOUT_FILENO) == ::getpgrp();
  return handles;
}

}  // namespace versecore
