// ByteSource: where an open input file's bytes come from. A disk file hands
// out blocks; a character device and the keyboard one byte per request. A
// failed fetch raises the RunError the host maps it to; it never returns an
// error. A port: the host's files and devices implement it.
#pragma once

#include <cstddef>
#include <span>

namespace versecore {

enum class SourceKind {
  kDiskFile,         // blocks of data; byte 26 ends the data
  kCharacterDevice,  // a device reached under a file name; byte 26 is data
  kKeyboard,         // the keyboard device: never ends, no look-ahead after CR
};

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual SourceKind kind() const = 0;
  // Fills the start of `buffer` with the next bytes and returns their count;
  // 0 means the source has no more data.
  virtual std::size_t fetch(std::span<unsigned char> buffer) = 0;
};

}  // namespace versecore
