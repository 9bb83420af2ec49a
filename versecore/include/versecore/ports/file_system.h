// FileSystem: what the input-file table needs of the host's files. It knows
// the current drive and directories (for completing relative names) and opens
// a full name or the keyboard for reading. Opening raises the RunError that
// the failure maps to; it never returns an error. A port: the host's file
// system implements it.
#pragma once

#include <memory>
#include <string_view>

#include "versecore/file_name.h"
#include "versecore/ports/byte_source.h"

namespace versecore {

class FileSystem : public CurrentDirectories {
 public:
  // Opens an existing file, given by its full name, for reading only.
  // Raises 76 (directory part not found), 70 (locked by another program),
  // 75 (access refused), 53 (any other failure), 57 (a device that cannot
  // be switched to raw transfer).
  virtual std::unique_ptr<ByteSource> openFile(std::string_view fullName) = 0;
  // Opens the keyboard device; raises 68 when there is none.
  virtual std::unique_ptr<ByteSource> openKeyboard() = 0;
};

}  // namespace versecore
