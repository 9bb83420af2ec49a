// HostFileSystem: the verse-file reader's view of the Linux file system.
// There is one drive, C:, which is the host root; its current directory is
// the process's working directory, written in its 8.3 form. A full name is
// looked up one component at a time from the host root, its directories
// opened for the walk only (O_PATH). The directories of the working directory
// are found again by their own names. Any other component is first looked up
// directly: under the names the user typed (the program's arguments as
// given, before they were upper-cased) whose upper case or 8.3 form is the
// component, then under the component itself. Only when neither is there is
// the directory listed, for the first entry in byte order whose 8.3 form
// equals the component; a directory that may not be listed (search but no
// read permission, mode 0711) is tried under the component's lower case
// instead. So such a directory is walked through, and its files are found
// under their typed, upper- or lower-case names. Empty components are
// skipped. The keyboard device is the controlling terminal.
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

  // Names as the user typed them (a command tail; separators and blanks
  // split it), tried first where they stand for a component.
  void addTypedNames(std::string_view text);

 private:
  std::string hostRoot_;
  CurrentDirectoryProvider currentDirectory_;
  std::string keyboardDevice_;
  std::vector<std::string> typedNames_;

  std::vector<std::string> typedNamesFor(const std::string& component) const;
  std::optional<std::string> findEntry(int directory, const std::string& component, bool last) const;
};

}  // namespace versecore
