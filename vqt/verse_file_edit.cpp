#include "verse_file_edit.h"

#include <cstring>

namespace vqt {
namespace {

constexpr mode_t kNewFileMode = 0644;
constexpr const char* kTemporaryPrefix = ".vqt-";
constexpr const char* kTemporaryBackupSuffix = ".bak";

std::string directoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

VerseFileEdit::VerseFileEdit(FileHost& host, std::string path) : host_(host), path_(std::move(path)) {}

VerseFileEdit::~VerseFileEdit() {
  removeTemporaries();
  if (lock_ >= 0) host_.unlockDirectory(lock_);
  host_.noteSignals(false);
}

std::string VerseFileEdit::backupPathFor(const std::string& path) {
  const std::string name = nameOf(path);
  const std::size_t dot = name.rfind('.');
  const std::string base = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
  const std::string directory = path.find('/') == std::string::npos ? "" : directoryOf(path) + "/";
  return directory + base + ".BAK";
}

bool VerseFileEdit::fail(std::string& reason, const std::string& what, int error) {
  reason = what + ": " + std::strerror(error);
  removeTemporaries();
  return false;
}

void VerseFileEdit::removeTemporaries() {
  if (!temporary_.empty()) host_.remove(temporary_);
  if (!temporaryBackup_.empty()) host_.remove(temporaryBackup_);
  temporary_.clear();
  temporaryBackup_.clear();
}

bool VerseFileEdit::begin(std::string& reason) {
  host_.noteSignals(true);
  FileFacts facts;
  if (const int error = host_.inspect(path_, facts)) return fail(reason, path_, error);
  target_ = path_;
  if (facts.symbolicLink) {
    if (const int error = host_.resolve(path_, target_)) return fail(reason, path_, error);
    if (const int error = host_.inspect(target_, facts)) return fail(reason, target_, error);
  }
  directory_ = directoryOf(target_);
  if (const int error = host_.lockDirectory(directory_, lock_)) return fail(reason, "cannot lock " + directory_, error);
  // Read only now: another writer may have changed the file meanwhile.
  if (const int error = host_.inspect(target_, facts)) return fail(reason, target_, error);
  exists_ = facts.exists;
  if (!exists_) return true;
  if (facts.directory) return fail(reason, target_, EISDIR);
  mode_ = facts.mode;
  if (const int error = host_.readFile(target_, bytes_)) return fail(reason, target_, error);
  return true;
}

bool VerseFileEdit::replace(const std::string& bytes, bool keepBackup, std::string& reason, int& signal) {
  signal = 0;
  int handle = -1;
  const auto interrupted = [&] {
    signal = host_.pendingSignal();
    return signal != 0;
  };
  if (const int error = host_.createTemporary(directory_, kTemporaryPrefix, temporary_, handle)) {
    temporary_.clear();
    return fail(reason, "cannot create a file in " + directory_, error);
  }
  int error = host_.writeAll(handle, bytes);
  if (error == 0) error = host_.setMode(handle, exists_ ? mode_ : kNewFileMode);
  if (error == 0) error = host_.syncFile(handle);
  const int closeError = host_.closeFile(handle);
  if (error == 0) error = closeError;
  if (error != 0) return fail(reason, "cannot write " + temporary_, error);
  if (interrupted()) return fail(reason, "interrupted", EINTR);

  if (keepBackup && exists_) {
    temporaryBackup_ = temporary_ + kTemporaryBackupSuffix;
    if (const int linkError = host_.link(target_, temporaryBackup_)) {
      temporaryBackup_.clear();
      return fail(reason, "cannot make the backup of " + target_, linkError);
    }
    if (const int renameError = host_.rename(temporaryBackup_, backupPathFor(target_))) {
      return fail(reason, "cannot make the backup " + backupPathFor(target_), renameError);
    }
    temporaryBackup_.clear();
  }
  if (interrupted()) return fail(reason, "interrupted", EINTR);
  if (const int renameError = host_.rename(temporary_, target_)) return fail(reason, "cannot replace " + target_, renameError);
  temporary_.clear();
  if (const int syncError = host_.syncDirectory(lock_)) {
    reason = target_ + " was replaced, but its directory could not be synced: " + std::strerror(syncError);
    return false;
  }
  interrupted();
  return true;
}

}  // namespace vqt
