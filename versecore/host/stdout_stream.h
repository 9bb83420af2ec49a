// StdoutStream: the OutputStream of a POSIX descriptor, standard output unless
// told otherwise. Each write goes out at once, retried after an interrupted
// call and continued after a short one; on a descriptor that another program
// made non-blocking it waits for room (poll) and goes on. Any real failure (a
// closed pipe, a full disk) is ignored and the rest of that write is dropped. A closed pipe does
// not end the process only while SIGPIPE is ignored, which the program run
// sees to.
#pragma once

#include <string_view>

#include "versecore/ports/output_stream.h"

namespace versecore {

class StdoutStream final : public OutputStream {
 public:
  explicit StdoutStream(int fd = 1) : fd_(fd) {}
  void write(std::string_view bytes) override;

 private:
  int fd_;
};

}  // namespace versecore
