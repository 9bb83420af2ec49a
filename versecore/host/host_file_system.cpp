#include "versecore/host/host_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "versecore/entry_match.h"
#include "host/descriptor_source.h"
#include "host/host_errors.h"
#include "host/unique_fd.h"
#include "versecore/run_error.h"

namespace versecore {
namespace {

[[noreturn]] void raiseHostFailure(HostStep step, int hostError) {
  raiseRunError(errorForHostFailure(step, hostError));
}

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

// The names in the directory open as `directory`, without "." and "..".
std::vector<std::string> listEntries(int directory) {
  UniqueFd copy(::dup(directory));
  if (copy.get() < 0) raiseHostFailure(HostStep::kDirectoryPart, errno);
  DIR* stream = ::fdopendir(copy.get());
  if (stream == nullptr) raiseHostFailure(HostStep::kDirectoryPart, errno);
  copy.release();
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(stream)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  ::closedir(stream);
  return names;
}

// Whether another program holds a write lock on any part of the file.
bool heldWriteLocked(int fd) {
  for (const int command : {F_OFD_GETLK, F_GETLK}) {
    struct flock lock {};
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    if (::fcntl(fd, command, &lock) == 0) return lock.l_type == F_WRLCK;
  }
  return false;
}

std::unique_ptr<ByteSource> openFinal(int directory, const std::string& name) {
  UniqueFd fd(::openat(directory, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) raiseHostFailure(HostStep::kFinalName, errno);
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) raiseHostFailure(HostStep::kFinalName, errno);
  if (S_ISDIR(status.st_mode)) raiseHostFailure(HostStep::kFinalName, EISDIR);
  if (S_ISCHR(status.st_mode)) return std::make_unique<DescriptorSource>(std::move(fd), SourceKind::kCharacterDevice);
  if (heldWriteLocked(fd.get())) raiseHostFailure(HostStep::kFinalName, EAGAIN);
  return std::make_unique<DescriptorSource>(std::move(fd), SourceKind::kDiskFile);
}

}  // namespace

std::optional<std::vector<std::string>> processWorkingDirectory() {
  std::string buffer(256, '\0');
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return std::nullopt;
    buffer.resize(buffer.size() * 2);
  }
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

std::unique_ptr<ByteSource> HostFileSystem::openFile(std::string_view fullName) {
  if (fullName.size() < 2 || fullName[0] != currentDrive() || fullName[1] != ':') {
    raiseRunError(errors::kPathNotFound);  // no other drive exists
  }
  const std::vector<std::string> components = splitComponents(fullName.substr(2), "\\/");
  if (components.empty()) raiseHostFailure(HostStep::kFinalName, EISDIR);  // the root itself

  const std::optional<std::vector<std::string>> current = currentDirectory_();
  bool onCurrentPath = current.has_value();
  UniqueFd directory(::open(hostRoot_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.get() < 0) raiseHostFailure(HostStep::kDirectoryPart, errno);

  for (std::size_t i = 0;; ++i) {
    const bool last = i + 1 == components.size();
    std::optional<std::string> hostName;
    onCurrentPath = onCurrentPath && i < current->size() && lenientShortFormOf((*current)[i]) == components[i];
    if (onCurrentPath) {
      hostName = (*current)[i];
    } else {
      hostName = chooseEntry(components[i], listEntries(directory.get()));
    }
    if (!hostName) raiseRunError(last ? errors::kFileNotFound : errors::kPathNotFound);
    if (last) return openFinal(directory.get(), *hostName);
    UniqueFd next(::openat(directory.get(), hostName->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (next.get() < 0) raiseHostFailure(HostStep::kDirectoryPart, errno);
    directory = std::move(next);
  }
}

std::unique_ptr<ByteSource> HostFileSystem::openKeyboard() {
  UniqueFd fd(::open(keyboardDevice_.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) raiseHostFailure(HostStep::kKeyboardOpen, errno);
  return std::make_unique<DescriptorSource>(std::move(fd), SourceKind::kKeyboard);
}

}  // namespace versecore
