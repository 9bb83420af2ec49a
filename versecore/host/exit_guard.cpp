#include "host/exit_guard.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace versecore::exitguard {
namespace {

// Everything here is plain static storage, read by signal handlers. Writers
// publish a slot's payload before they mark it in use.
constexpr std::size_t kMaxBytes = 255;
constexpr int kWriteWaitMilliseconds = 500;

// A set of bytes with two buffers: the one not in use is filled, then made
// the one in use, so that a handler interrupting a change reads whole bytes.
struct GuardedBytes {
  char buffers[2][kMaxBytes];
  std::atomic<std::size_t> lengths[2] = {0, 0};
  std::atomic<int> inUse{0};

  void set(std::string_view bytes) {
    const int next = 1 - inUse.load();
    const std::size_t length = bytes.size() < kMaxBytes ? bytes.size() : kMaxBytes;
    lengths[next].store(0);
    std::memcpy(buffers[next], bytes.data(), length);
    lengths[next].store(length);
    inUse.store(next);
  }
  void clear() {
    lengths[0].store(0);
    lengths[1].store(0);
  }
  void write() const {
    const int current = inUse.load();
    writeToStdout(buffers[current], lengths[current].load());
  }
  void writeAtEnd() const {
    const int current = inUse.load();
    exitguard::writeAtEnd(buffers[current], lengths[current].load());
  }
};
GuardedBytes restoreBytes, suspendBytes, resumeBytes;

struct RawModeSlot {
  std::atomic<int> fd{-1};
  termios found{};
  termios raw{};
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

long millisecondsNow() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000 + now.tv_nsec / 1'000'000;
}

// Keys read from the terminal while the cursor question waited, to be put
// back into its input at the end.
constexpr std::size_t kMaxHeldKeys = 4096;
char heldKeys[kMaxHeldKeys];
std::atomic<std::size_t> heldKeyCount{0};
std::atomic<int> heldKeysTerminal{-1};

// Bytes of an abnormal end that standard output had no room for within the
// bound: handed to a child that writes them once it can.
constexpr std::size_t kMaxUnwritten = 1024;
char unwritten[kMaxUnwritten];
std::size_t unwrittenLength = 0;
bool handingOver = false;

// The signals whose handlers a hand-over child must not run.
constexpr int kChildDefaults[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT, SIGTTOU, SIGWINCH};

void keepUnwritten(const char* bytes, std::size_t length) {
  handingOver = true;
  const std::size_t room = kMaxUnwritten - unwrittenLength;
  const std::size_t kept = length < room ? length : room;
  std::memcpy(unwritten + unwrittenLength, bytes, kept);
  unwrittenLength += kept;
}

// The hand-over child: an ordinary blocking write (waiting with poll should
// another program have made the descriptor non-blocking), then the end.
[[noreturn]] void writeUnwrittenAndExit() {
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  for (int signal : kChildDefaults) ::sigaction(signal, &byDefault, nullptr);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  const char* bytes = unwritten;
  std::size_t length = unwrittenLength;
  while (length > 0) {
    const ssize_t n = ::write(STDOUT_FILENO, bytes, length);
    if (n < 0 && errno == EAGAIN) {
      pollfd out{STDOUT_FILENO, POLLOUT, 0};
      ::poll(&out, 1, -1);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // EIO (stty tostop, the group orphaned), a hang-up: nothing more to do
    bytes += n;
    length -= static_cast<std::size_t>(n);
  }
  ::_exit(0);
}

bool inForeground(int fd) { return ::tcgetpgrp(fd) == ::getpgrp(); }

// The key prompt waits: a continue then takes the terminal back without the
// resume bytes (nothing is drawn until the key, and the shell has moved the
// cursor).
std::atomic<bool> keyWait{false};

void setTerminal(int fd, const termios& settings) {
  while (::tcsetattr(fd, TCSANOW, &settings) != 0 && errno == EINTR) {
  }
}

}  // namespace

void writeToStdout(const char* bytes, std::size_t length) {
  bool noRoom = false;
  boundedWrite(bytes, length, noRoom);
}

void writeAtEnd(const char* bytes, std::size_t length) {
  if (!handingOver) {
    bool noRoom = false;
    const std::size_t written = boundedWrite(bytes, length, noRoom);
    if (!noRoom) return;  // all written, or a failure no waiting mends
    bytes += written;
    length -= written;
  }
  keepUnwritten(bytes, length);
}

void handOverUnwritten() {
  if (unwrittenLength == 0) return;
  const int savedErrno = errno;
  if (::_Fork() == 0) writeUnwrittenAndExit();
  unwrittenLength = 0;
  errno = savedErrno;
}

std::size_t boundedWrite(const char* bytes, std::size_t length, bool& noRoom) {
  const int savedErrno = errno;
  std::size_t written = 0;
  noRoom = false;
  const long deadline = millisecondsNow() + kWriteWaitMilliseconds;
  while (length > 0) {
    // Wait for room first: a terminal whose output is stopped has none, and
    // a write to it would wait until output is started again.
    const long left = deadline - millisecondsNow();
    if (left <= 0) {
      noRoom = true;
      break;
    }
    pollfd out{STDOUT_FILENO, POLLOUT, 0};
    const int ready = ::poll(&out, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) {
      noRoom = true;
      break;
    }
    if (ready < 0) break;
    const ssize_t n = ::write(STDOUT_FILENO, bytes, length);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) break;
    bytes += n;
    length -= static_cast<std::size_t>(n);
    written += static_cast<std::size_t>(n);
  }
  errno = savedErrno;
  return written;
}

void setTerminalRestoreBytes(std::string_view restore, std::string_view suspend) {
  restoreBytes.set(restore);
  suspendBytes.set(suspend);
}

void setResumeBytes(std::string_view resume) { resumeBytes.set(resume); }

void clearTerminalRestoreBytes() {
  restoreBytes.clear();
  suspendBytes.clear();
  resumeBytes.clear();
}

void noteRawMode(int fd, const termios& found, const termios& raw) {
  for (auto& slot : rawModes) {
    if (slot.fd.load() == fd) slot.fd.store(-1);
  }
  for (auto& slot : rawModes) {
    if (slot.fd.load() == -1) {
      slot.found = found;
      slot.raw = raw;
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
    if (fd >= 0) setTerminal(fd, slot.found);
  }
  restoreBytes.writeAtEnd();
  restoreBytes.clear();
  giveBackTypedKeys();
}

void holdTypedKeys(int tty, std::string_view keys) {
  if (keys.empty()) return;
  dropTypedKeys();
  const int held = ::fcntl(tty, F_DUPFD_CLOEXEC, 0);
  if (held < 0) return;
  const std::size_t count = keys.size() < kMaxHeldKeys ? keys.size() : kMaxHeldKeys;
  std::memcpy(heldKeys, keys.data(), count);
  heldKeyCount.store(count);
  heldKeysTerminal.store(held);
}

void giveBackTypedKeys() {
  const int tty = heldKeysTerminal.exchange(-1);
  if (tty < 0) return;
  const std::size_t count = heldKeyCount.exchange(0);
  for (std::size_t i = 0; i < count; ++i) {
    if (::ioctl(tty, TIOCSTI, &heldKeys[i]) != 0) break;  // refused since: the rest is lost too
  }
  ::close(tty);
}

void dropTypedKeys() {
  const int tty = heldKeysTerminal.exchange(-1);
  heldKeyCount.store(0);
  if (tty >= 0) ::close(tty);
}

void leaveForStop() {
  for (auto& slot : rawModes) {
    const int fd = slot.fd.load();
    if (fd >= 0 && inForeground(fd)) setTerminal(fd, slot.found);
  }
  if (inForeground(STDOUT_FILENO)) suspendBytes.write();
}

void takeBackAfterContinue() {
  for (auto& slot : rawModes) {
    const int fd = slot.fd.load();
    if (fd >= 0 && inForeground(fd)) setTerminal(fd, slot.raw);
  }
  if (inForeground(STDOUT_FILENO) && !keyWait.load()) resumeBytes.write();
}

void noteKeyWait(bool waiting) { keyWait.store(waiting); }

bool waitingForKey() { return keyWait.load(); }

void closeDescriptors() {
  if (!descriptorsReady.load()) return;
  for (auto& d : descriptors) {
    const int fd = d.exchange(-1);
    if (fd >= 0) ::close(fd);
  }
}

}  // namespace versecore::exitguard
