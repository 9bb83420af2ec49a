/*
 * Writes a byte string to the descriptor in full, resuming after short and interrupted writes and
 * waiting for room on a non-blocking descriptor.
 */
#include "host/stdout_stream.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace versecore {

void StdoutStream::write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno == EAGAIN) {
      // Another program made the descriptor non-blocking: wait for room.
      pollfd out{fd_, POLLOUT, 0};
      // Waits without a timeout; an interrupted poll is retried.
      while (::poll(&out, 1, -1) < 0 && errno == EINTR) {
      }
      continue;
    }
    // A zero count or any other error drops the rest of the write, so the loop never spins.
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace versecore
