#include "host/exit_guard.h"

#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace versecore::exitGuard {
namespace {

// Everything here is plain static storage, read by signal handlers. Writers
// publish a slot's payload before they mark it in use.
constexpr std::size_t kMaxRestoreBytes = 255;
char restoreBytes[kMaxRestoreBytes];
std::atomic<std::size_t> restoreLength{0};

struct RawModeSlot {
  std::atomic<int> fd{-1};
  termios saved{};
};
constexpr int kMaxRawModes = 4;
RawModeSlot rawModes[kMaxRawModes];

constexpr int kMaxDescriptors = 256;
std::atomic<int> descriptors[kMaxDescriptors];
std::atomic<bool> descriptorsReady{false};

void prepareDescriptors() {
  bool expected = false;
  if (descriptorsReady.compare_exchange_strong(expected, true)) {
    for (auto& d : descriptors) d.store(-1);
  }
}

}  // namespace

void writeToStdout(const char* bytes, std::size_t length) {
  while (length > 0) {
    const ssize_t n = ::write(STDOUT_FILENO, bytes, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes += n;
    length -= static_cast<std::size_t>(n);
  }
}

void setTerminalRestoreBytes(std::string_view bytes) {
  restoreLength.store(0);
  const std::size_t length = bytes.size() < kMaxRestoreBytes ? bytes.size() : kMaxRestoreBytes;
  std::memcpy(restoreBytes, bytes.data(), length);
  restoreLength.store(length);
}

void clearTerminalRestoreBytes() { restoreLength.store(0); }

void noteRawMode(int fd, const termios& saved) {
  for (auto& slot : rawModes) {
    if (slot.fd.load() == fd) {
      slot.fd.store(-1);
    }
  }
  for (auto& slot : rawModes) {
    if (slot.fd.load() == -1) {
      slot.saved = saved;
      slot.fd.store(fd);
      return;
    }
  }
}

void clearRawMode(int fd) {
  for (auto& slot : rawModes) {
    if (slot.fd.load() == fd) slot.fd.store(-1);
  }
}

void noteOpenDescriptor(int fd) {
  prepareDescriptors();
  for (auto& d : descriptors) {
    int expected = -1;
    if (d.compare_exchange_strong(expected, fd)) return;
  }
}

void forgetDescriptor(int fd) {
  prepareDescriptors();
  for (auto& d : descriptors) {
    int expected = fd;
    if (d.compare_exchange_strong(expected, -1)) return;
  }
}

void restoreTerminal() {
  for (auto& slot : rawModes) {
    const int fd = slot.fd.exchange(-1);
    if (fd >= 0) ::tcsetattr(fd, TCSANOW, &slot.saved);
  }
  const std::size_t length = restoreLength.exchange(0);
  if (length > 0) writeToStdout(restoreBytes, length);
}

void closeDescriptors() {
  if (!descriptorsReady.load()) return;
  for (auto& d : descriptors) {
    const int fd = d.exchange(-1);
    if (fd >= 0) ::close(fd);
  }
}

}  // namespace versecore::exitGuard
