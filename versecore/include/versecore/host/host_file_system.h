// HostFileSystem: the verse-file reader's view of the Linux file system.
// There is one drive, C:, which is the host root; its current directory is
// the process's working directory, written in its 8.3 form. A full name is
// looked up one component at a time from the host root: a component finds
// the host entry with exactly its name, or else the first in byte order whose
// name or 8.3 form equals it; empty components are skipped, and the
// directories of the working directory are found again by their own names.
// The keyboard device is the controlling terminal.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "versecore/ports/file_system.h"

namespace versecore {

// Host names of the directories from the host root down to the current
// directory; none when the current directory cannot be obtained.
using CurrentDirectoryProvider = std::function<std::optional<std::vector<std::string>>()>;

// The process's working directory, as names below "/".
std::optional<std::vector<std::string>> processWorkingDirectory();

class HostFileSystem final : public FileSystem {
 public:
  // The real host: root "/", the working directory, the controlling terminal.
  HostFileSystem();
  HostFileSystem(std::string hostRoot, CurrentDirectoryProvider currentDirectory,
                 std::string keyboardDevice = "/dev/tty");

  char currentDrive() const override { return 'C'; }
  std::optional<std::string> currentDirectory(char drive) const override;
  std::unique_ptr<ByteSource> openFile(std::string_view fullName) override;
  std::unique_ptr<ByteSource> openKeyboard() override;

 private:
  std::string hostRoot_;
  CurrentDirectoryProvider currentDirectory_;
  std::string keyboardDevice_;
};

}  // namespace versecore
