/*
 * Replaces a verse file by writing a complete new copy beside it and renaming it over the old one.
 * begin must run first. It resolves a link, locks the directory, clears temporaries of dead runs,
 * and refuses files it cannot rewrite faithfully. replace then writes the temporary, copies owner,
 * mode and attributes onto it, syncs it and reads it back. It can make the old file the backup,
 * then renames and syncs the directory. Every failure removes the temporaries, and the destructor
 * removes any left and releases the lock.
 */
#include "verse_file_edit.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "tee_source.h"
#include "text_fill.h"
#include "view_source.h"
#include "vqt_texts.h"

namespace vqt {
namespace {

// Temporaries are named ".NAME.PID.tmp" and ".NAME.PID.bak.tmp", so a leftover can be traced to
// the process that made it.
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::string_view kTemporaryBackupSuffix = ".bak.tmp";
constexpr std::string_view kAclAttribute = "system.posix_acl_access";
constexpr std::string_view kUserAttributes = "user.";
constexpr std::string_view kVerseFileName = "VORQUOTE.VQT";
// The new file is written a block at a time.
constexpr std::size_t kWriteBlock = 65536;

// A slash at index 0 means the root: "/VORQUOTE.VQT" gives "/".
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

// A bare name gets a bare sibling, not "./name".
std::string besideIt(const std::string& path, const std::string& name) {
  return path.find('/') == std::string::npos ? name : directoryOf(path) + "/" + name;
}

// Case-insensitive, so "vorquote.vqt" matches the verse file name.
bool sameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

// The process id in a temporary file's name ".NAME.PID.tmp" of `name`, or 0.
long temporaryOwner(const std::string& entry, const std::string& name) {
  const std::string prefix = "." + name + ".";
  if (!entry.starts_with(prefix)) return 0;
  std::string_view rest = std::string_view(entry).substr(prefix.size());
  // The backup suffix is tested first because it also ends with ".tmp": for name "V.VQT",
  // ".V.VQT.123.bak.tmp" gives 123.
  if (rest.ends_with(kTemporaryBackupSuffix)) {
    rest.remove_suffix(kTemporaryBackupSuffix.size());
  } else if (rest.ends_with(kTemporarySuffix)) {
    rest.remove_suffix(kTemporarySuffix.size());
  } else {
    return 0;
  }
  // Only one to ten digits count as an owner. Anything else, like ".V.VQT.x.tmp", yields 0 and the
  // file is left alone.
  if (rest.empty() || rest.size() > 10 || rest.find_first_not_of("0123456789") != std::string_view::npos) return 0;
  return std::stol(std::string(rest));
}

// Attributes whose loss is a reason to refuse: the ACL and the user's own.
bool mustKeep(const FileAttribute& attribute) {
  return attribute.name == kAclAttribute || attribute.name.starts_with(kUserAttributes);
}

}  // namespace

const char* kindName(FileKind kind) {
  switch (kind) {
    case FileKind::kFifo: return "a FIFO";
    case FileKind::kCharacterDevice: return "a character device";
    case FileKind::kBlockDevice: return "a block device";
    case FileKind::kSocket: return "a socket";
    case FileKind::kDirectory: return "a directory";
    case FileKind::kRegular:
    case FileKind::kOther: break;
  }
  return "not a regular file";
}

VerseFileEdit::VerseFileEdit(FileHost& host, std::string path, EditPolicy policy)
    : host_(host), path_(std::move(path)), policy_(policy) {}

// Runs on every exit path, so temporaries left by an early return or exception are removed.
VerseFileEdit::~VerseFileEdit() {
  removeTemporaries();
  if (lock_ >= 0) host_.unlockDirectory(lock_);
  host_.noteSignals(false);
}

std::string VerseFileEdit::backupPathFor(const std::string& path) {
  const std::string name = nameOf(path);
  // Only the verse file loses its extension. "VORQUOTE.VQT" becomes "VORQUOTE" plus the backup
  // extension, while "x.txt" keeps its own and gains it.
  if (!sameLetters(name, kVerseFileName)) return besideIt(path, name + std::string(texts::kBackupExtension));
  return besideIt(path, name.substr(0, name.rfind('.')) + std::string(texts::kBackupExtension));
}

std::string VerseFileEdit::temporaryPathFor(const std::string& path, long pid) {
  return besideIt(path, "." + nameOf(path) + "." + std::to_string(pid) + std::string(kTemporarySuffix));
}

std::string VerseFileEdit::temporaryBackupPathFor(const std::string& path, long pid) {
  return besideIt(path, "." + nameOf(path) + "." + std::to_string(pid) + std::string(kTemporaryBackupSuffix));
}

// fail reports a host error with its strerror text and clears refused_. refuse reports a policy
// refusal and sets it. Both remove the temporaries and return false, so callers can return them
// directly.
bool VerseFileEdit::fail(std::string& reason, const std::string& what, int error) {
  reason = what + ": " + std::strerror(error);
  refused_ = false;
  removeTemporaries();
  return false;
}

bool VerseFileEdit::refuse(std::string& reason, const std::string& why) {
  reason = why;
  refused_ = true;
  removeTemporaries();
  return false;
}

void VerseFileEdit::removeTemporaries() {
  if (!temporary_.empty()) host_.remove(temporary_);
  if (!temporaryBackup_.empty()) host_.remove(temporaryBackup_);
  // Cleared so a later call, such as the destructor's, removes nothing again.
  temporary_.clear();
  temporaryBackup_.clear();
}

// Temporary files of this file left by runs that were killed: their process
// is gone (or is this one, which has made none yet). Under the lock no other
// run is writing them.
void VerseFileEdit::removeLeftovers() {
  std::vector<std::string> entries;
  if (host_.listDirectory(directory_, entries) != 0) return;
  const std::string name = nameOf(target_);
  for (const std::string& entry : entries) {
    const long owner = temporaryOwner(entry, name);
    // Kept when the name has no owner or the owner is another live process. Those carrying this
    // process id are removed, since this run has made none yet.
    if (owner == 0 || (owner != host_.processId() && host_.processExists(owner))) continue;
    host_.remove(directory_ + "/" + entry);
  }
}

bool VerseFileEdit::begin(std::string& reason) {
  host_.noteSignals(true);
  FileFacts facts;
  if (const int error = host_.inspect(path_, facts)) return fail(reason, path_, error);
  target_ = path_;
  // Only a link to an existing file is followed; the rename then replaces its target, not the
  // link.
  if (facts.symbolicLink && facts.exists) {
    if (const int error = host_.resolve(path_, target_)) return fail(reason, path_, error);
  }
  directory_ = directoryOf(target_);
  if (const int error = host_.lockDirectory(directory_, lock_)) return fail(reason, "cannot lock " + directory_, error);
  // Read only now: another writer may have changed the file meanwhile.
  if (const int error = host_.inspect(target_, facts_)) return fail(reason, target_, error);
  // Runs under the lock, so no other locking run is still writing the files it removes.
  removeLeftovers();
  exists_ = facts_.exists;
  // A missing file is created fresh: no checks, attributes or old content.
  if (!exists_) return true;
  if (facts_.kind != FileKind::kRegular) return refuse(reason, fill(texts::kNotRegular, {target_, kindName(facts_.kind)}));
  if (!policy_.force && !facts_.writable) return refuse(reason, fill(texts::kWriteProtected, {target_}));
  // The rename would split the file from its other hard links, so several links are refused unless
  // forced. For example, 3 links report 2 other names.
  if (!policy_.force && facts_.links > 1) {
    const nlink_t others = facts_.links - 1;
    return refuse(reason, fill(others == 1 ? texts::kOtherNameOne : texts::kOtherNames, {target_, std::to_string(others)}));
  }
  if (const int error = host_.readAttributes(target_, attributes_)) return fail(reason, target_, error);
  if (const int error = host_.openForReading(target_, old_)) return fail(reason, target_, error);
  return true;
}

Reopen VerseFileEdit::reopen() const {
  // Captures this, so it must not outlive the edit; each call opens target_ anew.
  return [this] { return openOrThrow(host_, target_); };
}

// The old file's owner and group first (fchown clears set-id bits), then its
// mode, then its ACL and extended attributes.
bool VerseFileEdit::copyMetadata(int handle, std::string& reason) {
  if (!exists_) {
    if (const int error = host_.setMode(handle, host_.newFileMode())) return fail(reason, "cannot write " + temporary_, error);
    return true;
  }
  std::vector<std::string> lost;
  // EPERM, as when the owner cannot be set, is recorded as a loss; any other error aborts.
  if (const int error = host_.setOwner(handle, facts_.owner, facts_.group)) {
    if (error != EPERM) return fail(reason, "cannot write " + temporary_, error);
    lost.push_back(fill(texts::kLostOwner, {std::to_string(facts_.owner), std::to_string(facts_.group)}));
  }
  if (const int error = host_.setMode(handle, facts_.mode)) {
    if (error != EPERM) return fail(reason, "cannot write " + temporary_, error);
    char mode[8];
    // Mode 0644 is shown as "0644".
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(facts_.mode));
    lost.push_back(fill(texts::kLostMode, {mode}));
  }
  for (const FileAttribute& attribute : attributes_) {
    const int error = host_.writeAttribute(handle, attribute);
    if (error != 0 && mustKeep(attribute)) lost.push_back(attribute.name == kAclAttribute ? "its ACL" : attribute.name);
  }
  // With force, losses are accepted silently; otherwise all are named in one refusal.
  if (lost.empty() || policy_.force) return true;
  std::string what;
  // Three losses read "A, B and C"; two read "A and B".
  for (std::size_t i = 0; i < lost.size(); ++i) what += (i == 0 ? "" : i + 1 == lost.size() ? " and " : ", ") + lost[i];
  return refuse(reason, fill(texts::kWouldLose, {target_, what}));
}

// Copies `bytes` to the file `handle` a block at a time: 0 or the host's
// error. A noted signal stops it (the caller sees the signal).
int VerseFileEdit::copyInto(int handle, versecore::ByteSource& bytes, ByteDigest& written) {
  std::vector<unsigned char> block(kWriteBlock);
  for (;;) {
    std::size_t held = 0;
    // fetch may return fewer bytes than asked, so the block is filled until it returns 0.
    while (held < block.size()) {
      const std::size_t n = bytes.fetch(std::span(block).subspan(held));
      if (n == 0) break;
      held += n;
    }
    if (held == 0) return 0;
    written.add(std::span(block).first(held));
    if (const int error = host_.writeAll(handle, std::string_view(reinterpret_cast<const char*>(block.data()), held))) {
      return error;
    }
    // A short block means the source has ended. A pending signal stops the copy after a whole
    // block, for replace to notice.
    if (held < block.size() || host_.pendingSignal() != 0) return 0;
  }
}

// What is on the disk is what was written, and it passes `check`, or
// nothing is replaced.
bool VerseFileEdit::readBack(const ByteDigest& written, const WrittenCheck& check, std::string& reason) {
  const std::string what = "cannot read back " + temporary_;
  std::unique_ptr<versecore::ByteSource> back;
  if (const int error = host_.openForReading(temporary_, back)) return fail(reason, what, error);
  ByteDigest read;
  // Every byte read back, by the check or by the drain below, passes through this digest.
  TeeSource digested(*back, [&](std::span<const unsigned char> piece) { read.add(piece); });
  std::optional<CheckReport> report;
  try {
    if (check) {
      report = checkVerseSource(digested, [this] { return openOrThrow(host_, temporary_); });
    }
    unsigned char rest[4096];
    // Drains whatever the check left unread, so the digest covers the whole file even when no
    // check ran.
    while (digested.fetch(rest) > 0) {
    }
  } catch (const ReadFailed& failed) {
    return fail(reason, what, failed.error);
  }
  // A mismatch between written and read digests is reported as EIO.
  if (!(read == written)) return fail(reason, "cannot write " + temporary_ + " (it reads back otherwise)", EIO);
  if (report) {
    if (std::optional<std::string> refusal = check(*report)) return refuse(reason, *refusal);
  }
  return true;
}

bool VerseFileEdit::replace(const std::string& bytes, bool keepBackup, std::string& reason, int& signal) {
  ViewSource source(bytes);
  // Bytes held in memory are written without a check.
  return replace(source, {}, keepBackup, reason, signal);
}

bool VerseFileEdit::replace(versecore::ByteSource& bytes, const WrittenCheck& check, bool keepBackup, std::string& reason,
                            int& signal) {
  signal = 0;
  refused_ = false;
  int handle = -1;
  const auto interrupted = [&] {
    signal = host_.pendingSignal();
    return signal != 0;
  };
  // The process id keeps the name unique to this run and lets a later run's removeLeftovers
  // recognise it.
  const std::string temporary = temporaryPathFor(target_, host_.processId());
  if (const int error = host_.createFile(temporary, handle)) return fail(reason, "cannot create " + temporary, error);
  // Set only once the file exists, so a failed create removes nothing.
  temporary_ = temporary;
  ByteDigest written;
  int error = 0;
  try {
    error = copyInto(handle, bytes, written);
  } catch (const ReadFailed& failed) {
    host_.closeFile(handle);
    return fail(reason, "cannot read " + target_, failed.error);
  } catch (...) {
    host_.closeFile(handle);
    removeTemporaries();
    throw;
  }
  if (error == 0 && interrupted()) {
    host_.closeFile(handle);
    return fail(reason, "interrupted", EINTR);
  }
  // Owner, mode and attributes go onto the open handle before the sync, so they are in place
  // before the file takes the target's name.
  if (error == 0 && !copyMetadata(handle, reason)) {
    host_.closeFile(handle);
    return false;
  }
  if (error == 0) error = host_.syncFile(handle);
  // The handle is closed in every case; a sync error takes precedence over a close error.
  const int closeError = host_.closeFile(handle);
  if (error == 0) error = closeError;
  if (error != 0) return fail(reason, "cannot write " + temporary_, error);
  if (!readBack(written, check, reason)) return false;
  if (interrupted()) return fail(reason, "interrupted", EINTR);

  // The old file is hard-linked under a temporary name, then renamed onto the backup name. This
  // replaces any earlier backup in one step.
  if (keepBackup && exists_) {
    temporaryBackup_ = temporaryBackupPathFor(target_, host_.processId());
    if (const int linkError = host_.link(target_, temporaryBackup_)) {
      // Cleared so removeTemporaries does not delete a name that was never made.
      temporaryBackup_.clear();
      return fail(reason, "cannot make the backup of " + target_, linkError);
    }
    if (const int renameError = host_.rename(temporaryBackup_, backupPathFor(target_))) {
      return fail(reason, "cannot make the backup " + backupPathFor(target_), renameError);
    }
    temporaryBackup_.clear();
  }
  if (interrupted()) return fail(reason, "interrupted", EINTR);
  // The only step that changes what target_ names; every failure before it leaves the old file as
  // it was.
  if (const int renameError = host_.rename(temporary_, target_)) return fail(reason, "cannot replace " + target_, renameError);
  // Cleared at once: the temporary is now the target and must not be removed.
  temporary_.clear();
  // Syncing the locked directory makes the rename durable. A failure returns false without fail,
  // because the replacement has already happened.
  if (const int syncError = host_.syncDirectory(lock_)) {
    reason = target_ + " was replaced, but its directory could not be synced: " + std::strerror(syncError);
    return false;
  }
  // A signal arriving at the end is still passed back in signal, though the edit succeeded.
  interrupted();
  return true;
}

}  // namespace vqt
