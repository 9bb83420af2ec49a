// The floor of VORTALLY's time: reads VORQUOTE.VQT of the current directory
// from start to end in blocks of the size the text input file asks for, one
// read at a time into one aligned buffer, and looks at no byte. The bench
// times VORTALLY against it; whatever VORTALLY takes beyond it is the cost of
// finding the line starts. Exit status 0 after the end of the file, 1 when
// the file cannot be opened or a read fails.
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>

#include "core/byte_reader.h"  // kInputBufferSize

int main() {
  const int fd = ::open("VORQUOTE.VQT", O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    std::perror("bare_read_loop: VORQUOTE.VQT");
    return 1;
  }
  alignas(64) static std::array<unsigned char, versecore::kInputBufferSize> buffer;
  for (;;) {
    const ssize_t count = ::read(fd, buffer.data(), buffer.size());
    if (count > 0) continue;
    if (count == 0) break;
    if (errno == EINTR) continue;
    std::perror("bare_read_loop: read");
    return 1;
  }
  ::close(fd);
  return 0;
}
