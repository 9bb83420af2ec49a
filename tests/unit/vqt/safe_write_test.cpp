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

#include "recording_file_host.h"
#include "verse_file_edit.h"
#include "view_source.h"
#include "vqt_test_support.h"

namespace {

using namespace vqttest;

// The recording host, checking at every step that the verse file is there,
// whole, old or new.
class FaultyFileHost final : public RecordingFileHost {
 public:
  FaultyFileHost(std::string verseFile, std::string oldBytes, std::string newBytes)
      : verseFile_(std::move(verseFile)), old_(std::move(oldBytes)), new_(std::move(newBytes)) {
    beforeEachStep = [this] {
      const std::string now = vqttest::readFile(verseFile_);
      alwaysWhole = alwaysWhole && (now == old_ || now == new_);
    };
  }
  bool alwaysWhole = true;

 private:
  std::string verseFile_;
  std::string old_;
  std::string new_;
};

const std::string kOld = crlfFile({kSignature, "NOCLS", "14", "5", "One", "@"});
const std::string kNew = crlfFile({kSignature, "NOCLS", "14", "1", "One", "@"});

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
  return static_cast<int>(host.steps.size());
}

TEST(VqtSafeWrite, AFailureAtEveryStepLeavesTheOldFile) {
  const int steps = countWriteSteps();
  ASSERT_GE(steps, 11);  // lock, create, write, owner, mode, sync, close, read back, link, rename backup, rename, sync directory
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

// The recording host, but reading takes a while: long enough for a second
// writer to read the same old file if the lock did not keep it out.
class SlowReadingHost final : public RecordingFileHost {
 public:
  int openForReading(const std::string& p, std::unique_ptr<versecore::ByteSource>& s) override {
    const int error = RecordingFileHost::openForReading(p, s);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return error;
  }
  void noteSignals(bool) override {}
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
    ASSERT_TRUE(edit.replace(vqt::readAll(edit.oldFile()) + line + "\r\n", false, reason, signal)) << reason;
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
  EXPECT_EQ(readFile(dir.path() / "store/real.vqt.BAK"), kOld);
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
