// PosixFileHost: vqt's FileHost on Linux (open, flock, fchown, fchmod,
// extended attributes, fsync, link, rename), noting SIGINT, SIGTERM and
// SIGHUP while a write is under way instead of dying at once, and ignoring
// SIGPIPE meanwhile.
#pragma once

#include "file_host.h"

namespace vqt {

class PosixFileHost final : public FileHost {
 public:
  ~PosixFileHost() override;
  int inspect(const std::string& path, FileFacts& facts) override;
  int resolve(const std::string& path, std::string& resolved) override;
  int readFile(const std::string& path, std::string& bytes) override;
  int openForReading(const std::string& path, std::unique_ptr<versecore::ByteSource>& source) override;
  int listDirectory(const std::string& directory, std::vector<std::string>& names) override;
  void noteSignals(bool on) override;
  int lockDirectory(const std::string& directory, int& handle) override;
  int syncDirectory(int handle) override;
  int unlockDirectory(int handle) override;
  int createFile(const std::string& path, int& handle) override;
  int writeAll(int handle, std::string_view bytes) override;
  int setOwner(int handle, uid_t owner, gid_t group) override;
  int setMode(int handle, mode_t mode) override;
  int readAttributes(const std::string& path, std::vector<FileAttribute>& attributes) override;
  int writeAttribute(int handle, const FileAttribute& attribute) override;
  int syncFile(int handle) override;
  int closeFile(int handle) override;
  int link(const std::string& from, const std::string& to) override;
  int rename(const std::string& from, const std::string& to) override;
  int remove(const std::string& path) override;
  int pendingSignal() override;
  long processId() override;
  bool processExists(long id) override;
  mode_t newFileMode() override;

 private:
  bool noting_ = false;
};

}  // namespace vqt
