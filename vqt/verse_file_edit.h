// VerseFileEdit: one change of a verse file that never loses it. It takes an
// exclusive flock on the file's directory (never on the file itself: VORLIX
// counts a locked file as held by another program), removes what earlier runs
// that were killed left there, opens the file only then, and replaces it by a
// new file written beside it (".NAME.PID.tmp") piece by piece, given the old
// file's owner and group, mode, ACL and extended attributes, synced, read back
// through the same reading as check's, and renamed over the old one, after the
// old one got a second name, the backup, by link. Neither file is ever held
// whole: the old one is read as a stream (as often as the caller needs), the
// new one is written from a stream, and what reads back is compared with
// what was written by a digest of each. A verse file that is a symbolic link is written through to its
// target. Only regular files are edited. On any failure, a noted signal
// included, the temporary files are removed and the old file, its backup and
// the directory stay as they were.
//
// Refused unless forced: a file the user may not write (as rm asks before
// removing one), a file with other names (hard links, which would keep the
// old text), and a file whose owner, group, ACL or user.* attributes the new
// file could not get. security.* and trusted.* attributes are copied where
// the host permits and are never a reason to refuse.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "byte_digest.h"
#include "check_report.h"
#include "file_host.h"
#include "verse_check.h"

namespace vqt {

struct EditPolicy {
  bool force = false;  // write in spite of the refusals above
};

// What the new file, read back, must pass before it replaces the old one:
// none, or the reason it may not (a refusal).
using WrittenCheck = std::function<std::optional<std::string>(const CheckReport& written)>;

class VerseFileEdit {
 public:
  VerseFileEdit(FileHost& host, std::string path, EditPolicy policy = {});
  ~VerseFileEdit();
  VerseFileEdit(const VerseFileEdit&) = delete;
  VerseFileEdit& operator=(const VerseFileEdit&) = delete;

  // Locks the directory and opens the file for reading (when it exists).
  // From here to the end of the edit a signal is only noted
  // (FileHost::noteSignals); the caller ends the process by it afterwards.
  // False with `reason` set on failure; refused() tells a refusal from an
  // error of the host.
  bool begin(std::string& reason);
  bool exists() const { return exists_; }
  // The old file as begin opened it, for its first read (once, from its
  // first byte); reopen() opens it again. A read that fails throws
  // ReadFailed.
  versecore::ByteSource& oldFile() { return *old_; }
  Reopen reopen() const;
  // The file that is written: the link's target for a symbolic link.
  const std::string& targetPath() const { return target_; }

  // Replaces the file by the bytes of `bytes`, read to their end and written
  // piece by piece. The new file, read back, must pass `check` (when given).
  // False with `reason` set on failure; then the file is as it was and no
  // temporary file is left. `signal` receives a signal noted during the
  // write (the caller ends the process by it).
  bool replace(versecore::ByteSource& bytes, const WrittenCheck& check, bool keepBackup, std::string& reason, int& signal);
  // The same for bytes held whole (a small new file), with no check but
  // that they read back as written.
  bool replace(const std::string& bytes, bool keepBackup, std::string& reason, int& signal);

  // Whether the last failure was a refusal (the file would lose something)
  // rather than an error of the host.
  bool refused() const { return refused_; }

  // The backup's name beside `path`: VORQUOTE.BAK for VORQUOTE.VQT (in any
  // case), the whole name plus ".BAK" for any other file (NOTES.TXT.BAK), so
  // that no two files share a backup.
  static std::string backupPathFor(const std::string& path);
  // The temporary files of process `pid` for `path`: the new file and the
  // backup's link before it is renamed.
  static std::string temporaryPathFor(const std::string& path, long pid);
  static std::string temporaryBackupPathFor(const std::string& path, long pid);

 private:
  bool fail(std::string& reason, const std::string& what, int error);
  bool refuse(std::string& reason, const std::string& why);
  void removeTemporaries();
  void removeLeftovers();
  bool copyMetadata(int handle, std::string& reason);
  int copyInto(int handle, versecore::ByteSource& bytes, ByteDigest& written);
  bool readBack(const ByteDigest& written, const WrittenCheck& check, std::string& reason);

  FileHost& host_;
  std::string path_;
  EditPolicy policy_;
  std::string target_;
  std::string directory_;
  int lock_ = -1;
  bool exists_ = false;
  bool refused_ = false;
  FileFacts facts_;
  std::vector<FileAttribute> attributes_;
  std::unique_ptr<versecore::ByteSource> old_;
  std::string temporary_;
  std::string temporaryBackup_;
};

}  // namespace vqt
