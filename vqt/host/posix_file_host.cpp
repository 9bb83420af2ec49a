/*
 * Implements the FileHost port with POSIX calls, each returning 0 or an errno value; only
 * DescriptorSource::fetch throws, as ReadFailed. Signal noting shares one file-level flag,
 * pendingSignalNumber, which the handler sets. readFile, fetch, lockDirectory and writeAll retry
 * EINTR only while it is zero, so a noted signal breaks a blocking call out with EINTR for the
 * caller to clean up and then call endBySignal. noteSignals(true) installs the handlers, and
 * noteSignals(false), also run by the destructor, restores the ones it saved; the saved actions
 * are statics shared by every instance.
 */
#include "host/posix_file_host.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <string_view>

#include "versecore/host/file_identity.h"

namespace vqt {
namespace {

constexpr int kNotedSignals[] = {SIGINT, SIGTERM, SIGHUP};
// Zero means no signal noted; otherwise it holds the signal number the handler last saw.
volatile std::sig_atomic_t pendingSignalNumber = 0;
// Indexed like kNotedSignals: the handlers in place before noteSignals(true), put back by
// noteSignals(false).
struct sigaction previousActions[sizeof kNotedSignals / sizeof kNotedSignals[0]];
struct sigaction previousPipeAction;

// Only notes the signal: the write in progress sees it at its next step,
// removes its temporary file and ends the process by the signal.
extern "C" void noteSignal(int signal) { pendingSignalNumber = signal; }

// Maps a negative return to the errno of that moment and anything else to 0, so it must wrap the
// call directly.
int errorOr(int result) { return result < 0 ? errno : 0; }

}  // namespace

PosixFileHost::~PosixFileHost() { noteSignals(false); }

void PosixFileHost::noteSignals(bool on) {
  // A repeated call with the same state does nothing, so the saved actions are never overwritten
  // with noteSignal itself.
  if (on == noting_) return;
  noting_ = on;
  if (on) {
    // Clears the flag so a signal noted before this point does not end the coming write.
    pendingSignalNumber = 0;
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a blocking call returns EINTR
    for (std::size_t i = 0; i < std::size(kNotedSignals); ++i) ::sigaction(kNotedSignals[i], &action, &previousActions[i]);
    // A report written to a closed pipe fails with EPIPE, which the output
    // check reports once the edit is done; it never stops the edit.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, &previousPipeAction);
  } else {
    for (std::size_t i = 0; i < std::size(kNotedSignals); ++i) ::sigaction(kNotedSignals[i], &previousActions[i], nullptr);
    ::sigaction(SIGPIPE, &previousPipeAction, nullptr);
  }
}

int PosixFileHost::listDirectory(const std::string& directory, std::vector<std::string>& names) {
  DIR* stream = ::opendir(directory.c_str());
  if (stream == nullptr) return errno;
  // Cleared only once opendir succeeds, so a failed call leaves the caller's list as it was; names
  // come in readdir's order, unsorted.
  names.clear();
  while (const dirent* entry = ::readdir(stream)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  ::closedir(stream);
  return 0;
}

namespace {

FileKind kindOf(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::kRegular;
  if (S_ISDIR(mode)) return FileKind::kDirectory;
  if (S_ISFIFO(mode)) return FileKind::kFifo;
  if (S_ISCHR(mode)) return FileKind::kCharacterDevice;
  if (S_ISBLK(mode)) return FileKind::kBlockDevice;
  if (S_ISSOCK(mode)) return FileKind::kSocket;
  return FileKind::kOther;
}

}  // namespace

int PosixFileHost::inspect(const std::string& path, FileFacts& facts) {
  struct stat status {};
  facts = FileFacts{};
  // A missing path is not an error: 0 comes back with facts.exists false. lstat comes first so
  // that symbolicLink describes the path itself.
  if (::lstat(path.c_str(), &status) != 0) return errno == ENOENT ? 0 : errno;
  facts.exists = true;
  facts.symbolicLink = S_ISLNK(status.st_mode);
  // From here on the facts describe the link's target; a dangling link keeps exists and
  // symbolicLink true and the other facts at their defaults.
  if (facts.symbolicLink && ::stat(path.c_str(), &status) != 0) return 0;  // a dangling link
  facts.directory = S_ISDIR(status.st_mode);
  facts.kind = kindOf(status.st_mode);
  // Keeps the permission, setuid, setgid and sticky bits and drops the type bits: 0100644 becomes
  // 0644.
  facts.mode = status.st_mode & 07777;
  facts.owner = status.st_uid;
  facts.group = status.st_gid;
  facts.links = status.st_nlink;
  // AT_EACCESS checks with the effective user and group ids.
  facts.writable = ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
  return 0;
}

int PosixFileHost::resolve(const std::string& path, std::string& resolved) {
  // With a null buffer realpath allocates the result, which is freed once copied.
  char* full = ::realpath(path.c_str(), nullptr);
  if (full == nullptr) return errno;
  resolved = full;
  ::free(full);
  return 0;
}

int PosixFileHost::readFile(const std::string& path, std::string& bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return errno;
  bytes.clear();
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    // On a read error the bytes read so far stay in `bytes`.
    if (n < 0 && errno == EINTR && pendingSignalNumber == 0) continue;
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      return error;
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return 0;
}

namespace {

// A file read piece by piece, 64 KiB at a time.
class DescriptorSource final : public versecore::ByteSource {
 public:
  explicit DescriptorSource(int fd) : fd_(fd) {}
  ~DescriptorSource() override { ::close(fd_); }
  DescriptorSource(const DescriptorSource&) = delete;
  DescriptorSource& operator=(const DescriptorSource&) = delete;
  versecore::SourceKind kind() const override { return versecore::SourceKind::kDiskFile; }
  std::optional<versecore::FileIdentity> identity() const override { return versecore::fileIdentityOf(fd_); }
  // Refills block_ only once it is used up, so a call never spans two reads and returns 0 at end
  // of file. For example, with a 100-byte buffer and 150 bytes held, calls return 100, then 50,
  // then read again.
  std::size_t fetch(std::span<unsigned char> buffer) override {
    if (next_ == held_) {
      next_ = held_ = 0;
      for (;;) {
        const ssize_t n = ::read(fd_, block_.data(), block_.size());
        if (n < 0 && errno == EINTR && pendingSignalNumber == 0) continue;
        if (n < 0) throw ReadFailed{errno};
        held_ = static_cast<std::size_t>(n);
        break;
      }
    }
    const std::size_t n = std::min(buffer.size(), held_ - next_);
    std::memcpy(buffer.data(), block_.data() + next_, n);
    next_ += n;
    return n;
  }

 private:
  int fd_;
  std::array<unsigned char, 65536> block_{};
  std::size_t held_ = 0;
  std::size_t next_ = 0;
};

}  // namespace

int PosixFileHost::openForReading(const std::string& path, std::unique_ptr<versecore::ByteSource>& source) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return errno;
  source = std::make_unique<DescriptorSource>(fd);
  return 0;
}

// Blocks until it holds an exclusive flock on the directory. The lock lasts while handle is open,
// which is why unlockDirectory just closes it; on failure handle is -1.
int PosixFileHost::lockDirectory(const std::string& directory, int& handle) {
  handle = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0) return errno;
  while (::flock(handle, LOCK_EX) != 0) {
    if (errno == EINTR && pendingSignalNumber == 0) continue;
    const int error = errno;
    ::close(handle);
    handle = -1;
    return error;
  }
  return 0;
}

int PosixFileHost::syncDirectory(int handle) { return errorOr(::fsync(handle)); }

int PosixFileHost::unlockDirectory(int handle) { return errorOr(::close(handle)); }

int PosixFileHost::createFile(const std::string& path, int& handle) {
  // O_EXCL with O_NOFOLLOW fails if the name exists at all, even as a symbolic link; the file
  // stays 0600 until setMode.
  handle = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  return handle < 0 ? errno : 0;
}

// Loops over short writes; after a noted signal it returns EINTR with part of the bytes written.
int PosixFileHost::writeAll(int handle, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(handle, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR && pendingSignalNumber == 0) continue;
      return errno;
    }
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

int PosixFileHost::setOwner(int handle, uid_t owner, gid_t group) { return errorOr(::fchown(handle, owner, group)); }
int PosixFileHost::setMode(int handle, mode_t mode) { return errorOr(::fchmod(handle, mode)); }

int PosixFileHost::readAttributes(const std::string& path, std::vector<FileAttribute>& attributes) {
  attributes.clear();
  const ssize_t size = ::listxattr(path.c_str(), nullptr, 0);
  // A file system without extended attributes gives ENOTSUP here, taken as an empty list.
  if (size < 0) return errno == ENOTSUP ? 0 : errno;
  std::string names(static_cast<std::size_t>(size), '\0');
  const ssize_t got = ::listxattr(path.c_str(), names.data(), names.size());
  if (got < 0) return errno;
  names.resize(static_cast<std::size_t>(got));
  // The names come back as one buffer of NUL-terminated strings, stepped through name by name.
  for (std::size_t at = 0; at < names.size();) {
    const std::string name(names.c_str() + at);
    at += name.size() + 1;
    const ssize_t length = ::getxattr(path.c_str(), name.c_str(), nullptr, 0);
    if (length < 0) {
      // An attribute removed between the listing and this read is skipped.
      if (errno == ENODATA) continue;  // gone meanwhile
      return errno;
    }
    std::string value(static_cast<std::size_t>(length), '\0');
    const ssize_t read = ::getxattr(path.c_str(), name.c_str(), value.data(), value.size());
    if (read < 0) return errno;
    value.resize(static_cast<std::size_t>(read));
    attributes.push_back({name, std::move(value)});
  }
  return 0;
}

int PosixFileHost::writeAttribute(int handle, const FileAttribute& attribute) {
  return errorOr(::fsetxattr(handle, attribute.name.c_str(), attribute.value.data(), attribute.value.size(), 0));
}
int PosixFileHost::syncFile(int handle) { return errorOr(::fsync(handle)); }
int PosixFileHost::closeFile(int handle) { return errorOr(::close(handle)); }
int PosixFileHost::link(const std::string& from, const std::string& to) { return errorOr(::link(from.c_str(), to.c_str())); }
int PosixFileHost::rename(const std::string& from, const std::string& to) { return errorOr(::rename(from.c_str(), to.c_str())); }
int PosixFileHost::remove(const std::string& path) { return errorOr(::unlink(path.c_str())); }
int PosixFileHost::pendingSignal() { return pendingSignalNumber; }
long PosixFileHost::processId() { return static_cast<long>(::getpid()); }
// Signal 0 only checks the process; EPERM means it exists but belongs to another user.
bool PosixFileHost::processExists(long id) { return ::kill(static_cast<pid_t>(id), 0) == 0 || errno == EPERM; }

mode_t PosixFileHost::newFileMode() {
  // umask can only be read by setting it, so the old mask goes straight back; a mask of 022 gives
  // 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Restores the default action and unblocks the signal so raise ends the process by it; should
// raise return, exits with 128 plus the number, 130 for SIGINT.
void endBySignal(int signal) {
  ::signal(signal, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
  ::raise(signal);
  ::_exit(128 + signal);
}

}  // namespace vqt
