// The safe write: a failure injected at every step of a change (through a
// file host that fails on request), a full disk, a read-only directory and a
// signal each leave the old file byte for byte, no temporary file behind, and
// the verse file present at every moment. Symbolic links are written through.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <thread>

#include "verse_file_edit.h"
#include "vqt_test_support.h"

namespace {

using namespace vqttest;

// The real host, but the `failAt`-th write step (counted from 1) fails with
// `error`, or reports `signal` as noted from that step on; every call also
// checks that the verse file is there, whole, old or new.
class FaultyFileHost final : public vqt::FileHost {
 public:
  FaultyFileHost(std::string verseFile, std::string oldBytes, std::string newBytes)
      : verseFile_(std::move(verseFile)), old_(std::move(oldBytes)), new_(std::move(newBytes)) {}

  int failAt = 0;
  int error = 0;
  int signal = 0;
  int steps = 0;
  bool alwaysWhole = true;

  int inspect(const std::string& p, vqt::FileFacts& f) override { return real_.inspect(p, f); }
  int resolve(const std::string& p, std::string& r) override { return real_.resolve(p, r); }
  int readFile(const std::string& p, std::string& b) override { return real_.readFile(p, b); }
  int listDirectory(const std::string& d, std::vector<std::string>& n) override { return real_.listDirectory(d, n); }
  void noteSignals(bool on) override { real_.noteSignals(on); }
  int lockDirectory(const std::string& d, int& h) override { return step() ? failure() : real_.lockDirectory(d, h); }
  int syncDirectory(int h) override { return step() ? failure() : real_.syncDirectory(h); }
  int unlockDirectory(int h) override { return real_.unlockDirectory(h); }
  int createTemporary(const std::string& d, const std::string& p, std::string& path, int& h) override {
    return step() ? failure() : real_.createTemporary(d, p, path, h);
  }
  int writeAll(int h, const std::string& b) override { return step() ? failure() : real_.writeAll(h, b); }
  int setMode(int h, mode_t m) override { return step() ? failure() : real_.setMode(h, m); }
  int syncFile(int h) override { return step() ? failure() : real_.syncFile(h); }
  int closeFile(int h) override {
    const int closed = real_.closeFile(h);
    return step() ? failure() : closed;
  }
  int link(const std::string& f, const std::string& t) override { return step() ? failure() : real_.link(f, t); }
  int rename(const std::string& f, const std::string& t) override { return step() ? failure() : real_.rename(f, t); }
  int remove(const std::string& p) override { return real_.remove(p); }
  int pendingSignal() override { return signal != 0 && failAt != 0 && steps >= failAt ? signal : 0; }

 private:
  // Counts a step; true when it is the one that fails (only with an error).
  bool step() {
    const std::string now = readFile(verseFile_);
    alwaysWhole = alwaysWhole && (now == old_ || now == new_);
    return ++steps == failAt && error != 0;
  }
  int failure() const { return error; }
  static std::string readFile(const std::string& path) { return vqttest::readFile(path); }

  vqt::PosixFileHost real_;
  std::string verseFile_;
  std::string old_;
  std::string new_;
};

const std::string kOld = crlfFile({kSignature, "NOCLS", "14", "5", "One", "@"});
const std::string kNew = crlfFile({kSignature, "NOCLS", "14", "1", "One", "@"});

std::vector<std::string> entriesOf(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Nothing but the verse file, and the backup once it was complete.
void expectNoTemporaryLeft(const std::filesystem::path& dir) {
  const std::vector<std::string> entries = entriesOf(dir);
  EXPECT_TRUE(entries == std::vector<std::string>{"VORQUOTE.VQT"} ||
              entries == (std::vector<std::string>{"VORQUOTE.BAK", "VORQUOTE.VQT"}))
      << ::testing::PrintToString(entries);
}

int countWriteSteps() {
  testsupport::TempDir dir;
  dir.writeFile("VORQUOTE.VQT", kOld);
  FaultyFileHost host((dir.path() / "VORQUOTE.VQT").string(), kOld, kNew);
  testsupport::FakeVerseSource none;
  runVqtWith({"fix", dir.path().string()}, host, none);
  return host.steps;
}

TEST(VqtSafeWrite, AFailureAtEveryStepLeavesTheOldFile) {
  const int steps = countWriteSteps();
  ASSERT_GE(steps, 9);  // lock, create, write, mode, sync, close, link, rename backup, rename, sync directory
  for (const int error : {EIO, ENOSPC, EROFS, EACCES}) {
    for (int failAt = 1; failAt < steps; ++failAt) {
      testsupport::TempDir dir;
      dir.writeFile("VORQUOTE.VQT", kOld);
      const std::string file = (dir.path() / "VORQUOTE.VQT").string();
      FaultyFileHost host(file, kOld, kNew);
      host.failAt = failAt;
      host.error = error;
      testsupport::FakeVerseSource none;
      const VqtResult result = runVqtWith({"fix", dir.path().string()}, host, none);
      SCOPED_TRACE("step " + std::to_string(failAt) + ", " + std::strerror(error));
      EXPECT_EQ(result.status, 2);
      EXPECT_TRUE(result.err.starts_with("vqt: ")) << result.err;
      EXPECT_NE(result.err.find(std::strerror(error)), std::string::npos) << result.err;
      EXPECT_EQ(readFile(file), kOld);
      EXPECT_TRUE(host.alwaysWhole);
      expectNoTemporaryLeft(dir.path());
    }
  }
}

TEST(VqtSafeWrite, ASignalBeforeTheRenameLeavesTheOldFile) {
  const int steps = countWriteSteps();
  // The last two steps are the rename and the directory sync: a signal noted
  // then comes after the change is made.
  for (int failAt = 1; failAt <= steps - 2; ++failAt) {
    testsupport::TempDir dir;
    dir.writeFile("VORQUOTE.VQT", kOld);
    const std::string file = (dir.path() / "VORQUOTE.VQT").string();
    FaultyFileHost host(file, kOld, kNew);
    host.failAt = failAt;
    host.signal = SIGTERM;
    vqt::VerseFileEdit edit(host, file);
    std::string reason;
    ASSERT_TRUE(edit.begin(reason)) << reason;
    int signal = 0;
    EXPECT_FALSE(edit.replace(kNew, true, reason, signal)) << "step " << failAt;
    EXPECT_EQ(signal, SIGTERM);
    EXPECT_EQ(readFile(file), kOld);
    expectNoTemporaryLeft(dir.path());
  }
}

TEST(VqtSafeWrite, TheNotedSignalEndsTheProcessOnceTheOldFileIsSafe) {
  testsupport::TempDir dir;
  dir.writeFile("VORQUOTE.VQT", kOld);
  const std::string file = (dir.path() / "VORQUOTE.VQT").string();
  EXPECT_EXIT(
      {
        FaultyFileHost host(file, kOld, kNew);
        host.failAt = 3;
        host.signal = SIGTERM;
        testsupport::FakeVerseSource none;
        runVqtWith({"fix", dir.path().string()}, host, none);
        std::exit(0);
      },
      ::testing::KilledBySignal(SIGTERM), "");
  EXPECT_EQ(readFile(file), kOld);
  expectNoTemporaryLeft(dir.path());
}

// The real host, but reading takes a while: long enough for a second writer
// to read the same old file if the lock did not keep it out.
class SlowReadingHost final : public vqt::FileHost {
 public:
  int inspect(const std::string& p, vqt::FileFacts& f) override { return real_.inspect(p, f); }
  int resolve(const std::string& p, std::string& r) override { return real_.resolve(p, r); }
  int readFile(const std::string& p, std::string& b) override {
    const int error = real_.readFile(p, b);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return error;
  }
  int listDirectory(const std::string& d, std::vector<std::string>& n) override { return real_.listDirectory(d, n); }
  void noteSignals(bool) override {}
  int lockDirectory(const std::string& d, int& h) override { return real_.lockDirectory(d, h); }
  int syncDirectory(int h) override { return real_.syncDirectory(h); }
  int unlockDirectory(int h) override { return real_.unlockDirectory(h); }
  int createTemporary(const std::string& d, const std::string& p, std::string& path, int& h) override {
    return real_.createTemporary(d, p, path, h);
  }
  int writeAll(int h, const std::string& b) override { return real_.writeAll(h, b); }
  int setMode(int h, mode_t m) override { return real_.setMode(h, m); }
  int syncFile(int h) override { return real_.syncFile(h); }
  int closeFile(int h) override { return real_.closeFile(h); }
  int link(const std::string& f, const std::string& t) override { return real_.link(f, t); }
  int rename(const std::string& f, const std::string& t) override { return real_.rename(f, t); }
  int remove(const std::string& p) override { return real_.remove(p); }
  int pendingSignal() override { return 0; }

 private:
  vqt::PosixFileHost real_;
};

TEST(VqtSafeWrite, TwoWritersAtOnceKeepBothChanges) {
  testsupport::TempDir dir;
  dir.writeFile("VORQUOTE.VQT", kOld);
  const std::string file = (dir.path() / "VORQUOTE.VQT").string();
  const auto appendLine = [&](const std::string& line) {
    SlowReadingHost host;
    vqt::VerseFileEdit edit(host, file);
    std::string reason;
    int signal = 0;
    ASSERT_TRUE(edit.begin(reason)) << reason;
    ASSERT_TRUE(edit.replace(edit.bytes() + line + "\r\n", false, reason, signal)) << reason;
  };
  std::thread first(appendLine, "first");
  std::thread second(appendLine, "second");
  first.join();
  second.join();
  const std::string after = readFile(file);
  EXPECT_TRUE(after == kOld + "first\r\nsecond\r\n" || after == kOld + "second\r\nfirst\r\n") << after;
}

TEST(VqtSafeWrite, ARealSignalDuringTheWriteIsNotedAndStopsIt) {
  testsupport::TempDir dir;
  dir.writeFile("VORQUOTE.VQT", kOld);
  const std::string file = (dir.path() / "VORQUOTE.VQT").string();
  vqt::PosixFileHost host;  // installs the handlers that note the signal
  vqt::VerseFileEdit edit(host, file);
  std::string reason;
  ASSERT_TRUE(edit.begin(reason));
  ::raise(SIGINT);  // arrives while the edit is open, before the write
  int signal = 0;
  EXPECT_FALSE(edit.replace(kNew, true, reason, signal));
  EXPECT_EQ(signal, SIGINT);
  EXPECT_EQ(readFile(file), kOld);
  EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"VORQUOTE.VQT"});
}

TEST(VqtSafeWrite, AReadOnlyDirectoryRefusesTheWriteAndKeepsTheFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories; the faked EACCES cases cover it";
  testsupport::TempDir dir;
  dir.writeFile("VORQUOTE.VQT", kOld);
  ::chmod(dir.path().c_str(), 0555);
  const VqtResult result = runVqtOnHost({"fix", dir.path().string()});
  ::chmod(dir.path().c_str(), 0755);
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.err.find("Permission denied"), std::string::npos);
  EXPECT_EQ(readFile(dir.path() / "VORQUOTE.VQT"), kOld);
}

TEST(VqtSafeWrite, ASymbolicLinkIsWrittenThroughToItsTarget) {
  testsupport::TempDir dir;
  dir.writeFile("store/real.vqt", kOld);
  std::filesystem::create_directories(dir.path() / "verses");
  std::filesystem::create_symlink("../store/real.vqt", dir.path() / "verses/VORQUOTE.VQT");
  const VqtResult result = runVqtOnHost({"fix", (dir.path() / "verses").string()});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "verses/VORQUOTE.VQT"));
  EXPECT_EQ(readFile(dir.path() / "store/real.vqt"), kNew);
  EXPECT_EQ(readFile(dir.path() / "store/real.BAK"), kOld);
}

TEST(VqtSafeWrite, NoBackupKeepsNone) {
  testsupport::TempDir dir;
  dir.writeFile("VORQUOTE.VQT", kOld);
  EXPECT_EQ(runVqtOnHost({"fix", "--no-backup", dir.path().string()}).status, 0);
  EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"VORQUOTE.VQT"});
  EXPECT_EQ(readFile(dir.path() / "VORQUOTE.VQT"), kNew);
}

TEST(VqtSafeWrite, TheBackupIsASecondNameOfTheOldFile) {
  testsupport::TempDir dir;
  dir.writeFile("VORQUOTE.VQT", kOld);
  struct stat before {};
  ASSERT_EQ(::stat((dir.path() / "VORQUOTE.VQT").c_str(), &before), 0);
  EXPECT_EQ(runVqtOnHost({"fix", dir.path().string()}).status, 0);
  struct stat backup {};
  ASSERT_EQ(::stat((dir.path() / "VORQUOTE.BAK").c_str(), &backup), 0);
  EXPECT_EQ(backup.st_ino, before.st_ino);
}

}  // namespace
