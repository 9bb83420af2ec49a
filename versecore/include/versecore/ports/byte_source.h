// ByteSource: where an open input file's bytes come from. A disk file hands
// out blocks; a character device and the keyboard one byte per request. A
// failed fetch raises the RunError the host maps it to; it never returns an
// error. A port: the host's files and devices implement it. A source that
// reads a host file can also say which file it is (its device and inode), so
// that two opens can be told to reach the same file without reading either.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace versecore {

enum class SourceKind {
  kDiskFile,         // blocks of data; byte 26 ends the data
  kCharacterDevice,  // a device reached under a file name; byte 26 is data
  kKeyboard,         // the keyboard device: never ends, no look-ahead after CR
};

// Which host file a source reads: equal for two opens of the same file.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual SourceKind kind() const = 0;
  // Fills the start of `buffer` with the next bytes and returns their count;
  // 0 means the source has no more data.
  virtual std::size_t fetch(std::span<unsigned char> buffer) = 0;
  // The host file read, when the source reads one and the host can tell.
  virtual std::optional<FileIdentity> identity() const { return std::nullopt; }
};

}  // namespace versecore
