// VerseFileEdit: one change of a verse file that never loses it. It takes an
// exclusive flock on the file's directory (never on the file itself: VORLIX
// counts a locked file as held by another program), removes what earlier runs
// that were killed left there, reads the file only then, and replaces it by a
// whole new file written beside it (".NAME.PID.tmp"), given the old file's
// owner and group, mode, ACL and extended attributes, synced, read back, and
// renamed over the old one, after the old one got a second name, the backup,
// by link. A verse file that is a symbolic link is written through to its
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

#include <string>
#include <vector>

#include "file_host.h"

namespace vqt {

struct EditPolicy {
  bool force = false;  // write in spite of the refusals above
};

class VerseFileEdit {
 public:
  VerseFileEdit(FileHost& host, std::string path, EditPolicy policy = {});
  ~VerseFileEdit();
  VerseFileEdit(const VerseFileEdit&) = delete;
  VerseFileEdit& operator=(const VerseFileEdit&) = delete;

  // Locks the directory and reads the file (when it exists). From here to
  // the end of the edit a signal is only noted (FileHost::noteSignals); the
  // caller ends the process by it afterwards. False with `reason` set on
  // failure; refused() tells a refusal from an error of the host.
  bool begin(std::string& reason);
  bool exists() const { return exists_; }
  const std::string& bytes() const { return bytes_; }
  // The file that is written: the link's target for a symbolic link.
  const std::string& targetPath() const { return target_; }

  // Replaces the file by `bytes`. False with `reason` set on failure; then
  // the file is as it was and no temporary file is left. `signal` receives a
  // signal noted during the write (the caller ends the process by it).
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
  std::string bytes_;
  std::string temporary_;
  std::string temporaryBackup_;
};

}  // namespace vqt
