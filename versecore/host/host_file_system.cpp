/*
 * Opens a full name by walking host directories from the host root, one component at a time. Each
 * directory is held as an O_PATH descriptor that replaces the one before it. While the walk is
 * still on the working directory's path, its own host names are reused. Otherwise findEntry tries
 * the typed names, then the component, then a listing or a lower-case try. The final entry is
 * opened read-only as a character-device or disk-file DescriptorSource. Every host failure is
 * raised as a run error through errorForHostFailure.
 */
#include "host/host_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "host/descriptor_source.h"
#include "host/host_errors.h"
#include "host/unique_fd.h"
#include "versecore/file_name.h"
#include "versecore/run_error.h"

namespace versecore {
namespace {

[[noreturn]] void raiseHostFailure(HostStep step, int hostError) {
  raiseRunError(errorForHostFailure(step, hostError));
}

// Splits at every separator character and skips empty pieces. For "\A\\B\" the loop yields A and
// B, and an empty path yields nothing.
std::vector<std::string> splitComponents(std::string_view path, std::string_view separators) {
  std::vector<std::string> components;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find_first_of(separators, start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) components.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return components;
}

// The names in the directory open (O_PATH) as `directory`, without "." and
// ".."; none when the host does not let the directory be listed (a directory
// with search but no read permission).
std::optional<std::vector<std::string>> listEntries(int directory) {
  // An O_PATH descriptor cannot be read, so the directory is reopened read-only through "." to
  // list it.
  UniqueFd readable(::openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (readable.get() < 0) {
    if (errno == EACCES || errno == EPERM) return std::nullopt;
    raiseHostFailure(HostStep::kDirectoryPart, errno);
  }
  DIR* stream = ::fdopendir(readable.get());
  if (stream == nullptr) raiseHostFailure(HostStep::kDirectoryPart, errno);
  // Once fdopendir succeeds, the stream owns the descriptor and closedir closes it, so the
  // UniqueFd must let go of it.
  readable.release();
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(stream)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  ::closedir(stream);
  return names;
}

// Only ASCII letters change; other bytes, including those of multibyte characters, stay as they
// are.
std::string upperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

std::string lowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

// Whether `name` is an entry of `directory` that can stand for the component:
// any entry for the last one, a directory for the others. A directory that
// refuses the look-up itself is an access failure.
bool entryExists(int directory, const std::string& name, bool last) {
  struct stat status {};
  // Flags 0 make fstatat follow a final symbolic link, so a link to a directory counts as a
  // directory. Any failure other than refused access, such as ENOENT, just means no match.
  if (::fstatat(directory, name.c_str(), &status, 0) != 0) {
    if (errno == EACCES || errno == EPERM) raiseHostFailure(HostStep::kDirectoryPart, errno);
    return false;
  }
  return last || S_ISDIR(status.st_mode);
}

// Whether another program holds a write lock on any part of the file.
bool heldWriteLocked(int fd) {
  // The open-file-description query is tried first. The process-lock query runs only when the
  // first one fails, and the first query that answers decides.
  for (const int command : {F_OFD_GETLK, F_GETLK}) {
    struct flock lock {};
    // A read lock over the whole file (l_start and l_len zero) conflicts only with a write lock
    // held elsewhere. When nothing conflicts, F_UNLCK comes back.
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    if (::fcntl(fd, command, &lock) == 0) return lock.l_type == F_WRLCK;
  }
  // Both queries failing counts as not locked.
  return false;
}

std::unique_ptr<ByteSource> openFinal(int directory, const std::string& name) {
  // O_NOCTTY keeps a terminal opened here from becoming the controlling terminal.
  UniqueFd fd(::openat(directory, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) raiseHostFailure(HostStep::kFinalName, errno);
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) raiseHostFailure(HostStep::kFinalName, errno);
  // A directory opens read-only without error, so it is refused here as EISDIR, which maps to a
  // path/file access error.
  if (S_ISDIR(status.st_mode)) raiseHostFailure(HostStep::kFinalName, EISDIR);
  // Character devices skip the lock check.
  if (S_ISCHR(status.st_mode)) return std::make_unique<DescriptorSource>(std::move(fd), SourceKind::kCharacterDevice);
  // A write lock held elsewhere is reported as EAGAIN, which becomes permission denied.
  if (heldWriteLocked(fd.get())) raiseHostFailure(HostStep::kFinalName, EAGAIN);
  return std::make_unique<DescriptorSource>(std::move(fd), SourceKind::kDiskFile);
}

}  // namespace

std::optional<std::vector<std::string>> processWorkingDirectory() {
  // getcwd fails with ERANGE while the buffer is too small, so the buffer doubles from 256 bytes
  // until it fits. Any other failure means no current directory.
  std::string buffer(256, '\0');
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return std::nullopt;
    buffer.resize(buffer.size() * 2);
  }
  // Trims the buffer at the terminating NUL that getcwd wrote.
  buffer.resize(buffer.find('\0'));
  if (buffer.empty() || buffer.front() != '/') return std::nullopt;  // "(unreachable)" and the like
  return splitComponents(buffer, "/");
}

HostFileSystem::HostFileSystem() : HostFileSystem("/", processWorkingDirectory) {}

HostFileSystem::HostFileSystem(std::string hostRoot, CurrentDirectoryProvider currentDirectory,
                               std::string keyboardDevice)
    : hostRoot_(std::move(hostRoot)),
      currentDirectory_(std::move(currentDirectory)),
      keyboardDevice_(std::move(keyboardDevice)) {}

std::optional<std::string> HostFileSystem::currentDirectory(char drive) const {
  // Only the one drive has a current directory. The host names are joined by backslashes with no
  // leading one, so the root itself gives an empty string.
  if (drive != currentDrive()) return std::nullopt;
  const std::optional<std::vector<std::string>> hostNames = currentDirectory_();
  if (!hostNames) return std::nullopt;
  std::string form;
  for (const std::string& name : *hostNames) {
    if (!form.empty()) form += '\\';
    form += lenientShortFormOf(name);
  }
  return form;
}

void HostFileSystem::addTypedNames(std::string_view text) {
  // Separators and blanks all split, so "A:\X Y/Z" adds A:, X, Y and Z. Names accumulate across
  // calls.
  for (std::string& name : splitComponents(text, "\\/ ")) typedNames_.push_back(std::move(name));
}

std::vector<std::string> HostFileSystem::typedNamesFor(const std::string& component) const {
  std::vector<std::string> names;
  for (const std::string& typed : typedNames_) {
    // A typed name matches when its ASCII upper case or its 8.3 form equals the component. Matches
    // keep typed order, and the component itself is always the last direct try.
    if (upperCase(typed) == component || shortFormOf(typed) == component) names.push_back(typed);
  }
  names.push_back(component);
  return names;
}

std::optional<std::string> HostFileSystem::findEntry(int directory, const std::string& component, bool last) const {
  // A component with * or ? never names an entry.
  if (component.find_first_of("*?") != std::string::npos) return std::nullopt;
  for (const std::string& name : typedNamesFor(component)) {
    // The first candidate that exists with the right kind wins, before any listing is taken.
    if (entryExists(directory, name, last)) return name;
  }
  if (const std::optional<std::vector<std::string>> entries = listEntries(directory))
    return chooseEntry(component, *entries);
  // A directory that may not be listed: its lower-case form is the last try.
  const std::string lower = lowerCase(component);
  if (entryExists(directory, lower, last)) return lower;
  return std::nullopt;
}

std::unique_ptr<ByteSource> HostFileSystem::openFile(std::string_view fullName) {
  // The full name must start with exactly "C:"; a lower-case drive letter is refused too.
  if (fullName.size() < 2 || fullName[0] != currentDrive() || fullName[1] != ':') {
    raiseRunError(errors::kPathNotFound);  // no other drive exists
  }
  // Both separators split and empty components vanish, so C:\\A//B walks A, then B.
  const std::vector<std::string> components = splitComponents(fullName.substr(2), "\\/");
  if (components.empty()) raiseHostFailure(HostStep::kFinalName, EISDIR);  // the root itself

  const std::optional<std::vector<std::string>> current = currentDirectory_();
  // The working directory's names can be reused only while every earlier component matched them,
  // starting from the first.
  bool onCurrentPath = current.has_value();
  // Directories are opened for the walk only (O_PATH): one with search but no
  // read permission is walked through; it is listed only when no name tried
  // directly is there.
  UniqueFd directory(::open(hostRoot_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (directory.get() < 0) raiseHostFailure(HostStep::kDirectoryPart, errno);

  // There is no exit test: each pass either returns at the last component or raises, and
  // components is non-empty here.
  for (std::size_t i = 0;; ++i) {
    const bool last = i + 1 == components.size();
    std::optional<std::string> hostName;
    // Once a component differs from the working directory's name at the same depth, the flag stays
    // false for the rest of the walk. The index test stops it below the working directory. With
    // working-directory names a and b, components matching their lenient 8.3 forms take a and b as
    // they are, and only a third component is looked up.
    onCurrentPath = onCurrentPath && i < current->size() && lenientShortFormOf((*current)[i]) == components[i];
    if (onCurrentPath) {
      hostName = (*current)[i];
    } else {
      hostName = findEntry(directory.get(), components[i], last);
    }
    // A missing last component is a missing file; a missing earlier one is a missing path.
    if (!hostName) raiseRunError(last ? errors::kFileNotFound : errors::kPathNotFound);
    if (last) return openFinal(directory.get(), *hostName);
    // The next directory is opened relative to the current one, following links. Moving it in
    // closes the previous descriptor.
    UniqueFd next(::openat(directory.get(), hostName->c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (next.get() < 0) raiseHostFailure(HostStep::kDirectoryPart, errno);
    directory = std::move(next);
  }
}

std::unique_ptr<ByteSource> HostFileSystem::openKeyboard() {
  // The source is marked as the keyboard, so it is read as a device and not as a file.
  UniqueFd fd(::open(keyboardDevice_.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) raiseHostFailure(HostStep::kKeyboardOpen, errno);
  return std::make_unique<DescriptorSource>(std::move(fd), SourceKind::kKeyboard);
}

}  // namespace versecore
