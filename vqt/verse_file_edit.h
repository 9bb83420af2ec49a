// VerseFileEdit: one change of a verse file that never loses it. It takes an
// exclusive flock on the file's directory (never on the file itself: VORLIX
// counts a locked file as held by another program), reads the file only then,
// and replaces it by a whole new file written in the same directory, synced,
// and renamed over the old one, after the old one got a second name, the
// backup (VORQUOTE.BAK), by link. A verse file that is a symbolic link is
// written through to its target; its mode is kept. On any failure, a noted
// signal included, the temporary file is removed and the old file stays as
// it was, byte for byte.
#pragma once

#include <string>

#include "file_host.h"

namespace vqt {

class VerseFileEdit {
 public:
  VerseFileEdit(FileHost& host, std::string path);
  ~VerseFileEdit();
  VerseFileEdit(const VerseFileEdit&) = delete;
  VerseFileEdit& operator=(const VerseFileEdit&) = delete;

  // Locks the directory and reads the file (when it exists). From here to
  // the end of the edit a signal is only noted (FileHost::noteSignals); the
  // caller ends the process by it afterwards. False with `reason` set on
  // failure.
  bool begin(std::string& reason);
  bool exists() const { return exists_; }
  const std::string& bytes() const { return bytes_; }
  // The file that is written: the link's target for a symbolic link.
  const std::string& targetPath() const { return target_; }

  // Replaces the file by `bytes`. False with `reason` set on failure; then
  // the file is as it was and no temporary file is left. `signal` receives a
  // signal noted during the write (the caller ends the process by it).
  bool replace(const std::string& bytes, bool keepBackup, std::string& reason, int& signal);

  // The backup's name beside `path`: its extension replaced by ".BAK".
  static std::string backupPathFor(const std::string& path);

 private:
  bool fail(std::string& reason, const std::string& what, int error);
  void removeTemporaries();

  FileHost& host_;
  std::string path_;
  std::string target_;
  std::string directory_;
  int lock_ = -1;
  bool exists_ = false;
  mode_t mode_ = 0644;
  std::string bytes_;
  std::string temporary_;
  std::string temporaryBackup_;
};

}  // namespace vqt
