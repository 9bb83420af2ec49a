// FileHost: the few file operations vqt needs of the host, one call per step,
// so that a write can be made to fail at any step in a test. Every call
// returns 0 or the host's error number (errno); nothing is thrown. The real
// host is PosixFileHost (host/posix_file_host.h); it also notes the signals
// that should end a write, and endBySignal (defined beside it) ends the
// process by one once the write has cleaned up.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "versecore/ports/byte_source.h"
#include "view_source.h"

namespace vqt {

enum class FileKind { kRegular, kDirectory, kFifo, kCharacterDevice, kBlockDevice, kSocket, kOther };

struct FileFacts {
  bool exists = false;
  bool directory = false;
  bool symbolicLink = false;
  FileKind kind = FileKind::kRegular;  // of what a symbolic link names
  mode_t mode = 0;
  uid_t owner = 0;
  gid_t group = 0;
  nlink_t links = 1;
  bool writable = true;  // the user may write it (as access(2) tells)
};

// A read of an open file failed (not a rule of VORLIX's reading: the
// command ends with the host's error).
struct ReadFailed {
  int error = 0;
};

// "a FIFO", "a character device", ...: the kind for a message.
const char* kindName(FileKind kind);

// An extended attribute: the ACL (system.posix_acl_access), user.*,
// security.*, trusted.*.
struct FileAttribute {
  std::string name;
  std::string value;
};

class FileHost {
 public:
  virtual ~FileHost() = default;
  // Facts about `path` itself (a symbolic link is not followed for
  // symbolicLink; the other facts are those of what it names).
  virtual int inspect(const std::string& path, FileFacts& facts) = 0;
  // The path a symbolic link finally names, made absolute.
  virtual int resolve(const std::string& path, std::string& resolved) = 0;
  virtual int readFile(const std::string& path, std::string& bytes) = 0;
  // Opens `path` to be read piece by piece, holding no copy of it: the
  // bytes readFile would give. A read that fails later throws ReadFailed.
  // By default (a host of files held in memory) the file is read whole.
  virtual int openForReading(const std::string& path, std::unique_ptr<versecore::ByteSource>& source);
  // The names in `directory`, without "." and "..".
  virtual int listDirectory(const std::string& directory, std::vector<std::string>& names) = 0;
  // Between these two calls a SIGINT, SIGTERM or SIGHUP does not end the
  // process but is noted, for pendingSignal; the write in progress sees it at
  // its next step and stops. SIGPIPE is ignored meanwhile: a closed report
  // pipe never stops an edit. Outside them signals act as usual.
  virtual void noteSignals(bool on) = 0;
  // Opens `directory` and takes an exclusive flock on it (waiting for it).
  virtual int lockDirectory(const std::string& directory, int& handle) = 0;
  virtual int syncDirectory(int handle) = 0;
  virtual int unlockDirectory(int handle) = 0;
  // Creates the new file `path` (which must not exist) for writing, mode 0600.
  virtual int createFile(const std::string& path, int& handle) = 0;
  virtual int writeAll(int handle, std::string_view bytes) = 0;
  virtual int setOwner(int handle, uid_t owner, gid_t group) = 0;
  virtual int setMode(int handle, mode_t mode) = 0;
  // The extended attributes of `path` (a symbolic link followed).
  virtual int readAttributes(const std::string& path, std::vector<FileAttribute>& attributes) = 0;
  virtual int writeAttribute(int handle, const FileAttribute& attribute) = 0;
  virtual int syncFile(int handle) = 0;
  virtual int closeFile(int handle) = 0;
  virtual int link(const std::string& from, const std::string& to) = 0;
  virtual int rename(const std::string& from, const std::string& to) = 0;
  virtual int remove(const std::string& path) = 0;
  // The number of a signal noted since noteSignals(true), or 0.
  virtual int pendingSignal() = 0;
  // This process's id, and whether process `id` is alive.
  virtual long processId() = 0;
  virtual bool processExists(long id) = 0;
  // The mode a new file gets: 0666 less the umask.
  virtual mode_t newFileMode() = 0;
};

inline int FileHost::openForReading(const std::string& path, std::unique_ptr<versecore::ByteSource>& source) {
  std::string bytes;
  if (const int error = readFile(path, bytes)) return error;
  source = std::make_unique<HeldSource>(std::move(bytes));
  return 0;
}

// Opens `path` on `host` to be read piece by piece, as openForReading does;
// a failure throws ReadFailed, as a failed read of it would.
inline std::unique_ptr<versecore::ByteSource> openOrThrow(FileHost& host, const std::string& path) {
  std::unique_ptr<versecore::ByteSource> source;
  if (const int error = host.openForReading(path, source)) throw ReadFailed{error};
  return source;
}

// Ends the process by `signal` with its default action (after a write noted
// it and cleaned up).
[[noreturn]] void endBySignal(int signal);

}  // namespace vqt
