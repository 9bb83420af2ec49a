/*
 * Tests HostFileSystem against a real directory tree in a temporary folder, through the
 * InputFileTable that opens names into numbered slots and the TextInputFile each slot yields. Each
 * HostTree test builds the same tree. It then calls tableIn to make a fresh file system and table
 * standing in a chosen list of host directory names; firstLineOf and openError wrap a single open
 * into slot 1. The cases cover how typed names, with drive letters, backslashes and shortened
 * eight-plus-three forms, are matched to host names, and which host failures become which error
 * numbers. They also cover how FIFOs, character devices and a pseudo-terminal keyboard are read,
 * and how record locks and permissions refuse or allow an open.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "host/host_errors.h"
#include "host/host_file_system.h"
#include "input_test_support.h"
#include "run_binary.h"
#include "temp_dir.h"

namespace versecore {
namespace {

namespace fs = std::filesystem;
using testing::raisedBy;

// A directory tree with mixed-case and long host names, the host root of
// every test here.
class HostTree : public ::testing::Test {
 protected:
  // Verses holds two names that differ only in case. Exact holds one name spelled byte for byte as
  // it is typed, so the tests can tell an exact match from the first name in byte order.
  HostTree() {
    dir.writeFile("Verses/VORQUOTE.vqt", "upper first\r\n");
    dir.writeFile("Verses/vorquote.vqt", "lower\r\n");
    dir.writeFile("Exact/Vorquote.vqt", "inexact\r\n");
    dir.writeFile("Exact/VORQUOTE.VQT", "exact\r\n");
    dir.writeFile("Documents/vorquote.vqt", "in documents\r\n");
    dir.writeFile("Documentation1/x.txt", "one\r\n");
    dir.writeFile("Documentation2/x.txt", "two\r\n");
    dir.writeFile("plain.txt", "plain\r\n");
    // The literal is split after \x1A so the hex escape cannot swallow the C; everything after
    // byte 26 should go unread in a disk file.
    dir.writeFile("ctrlz.vqt", "A\r\nB\x1A" "C\r\n");
    // A directory and a dangling symlink, both named like files, give the open two different ways
    // to fail on the final name.
    fs::create_directories(root / "dir.vqt");
    fs::create_symlink(root / "missing-target", root / "dangling.vqt");
  }

  // The table over the tree, standing in `current` (host names below the root).
  InputFileTable& tableIn(std::optional<std::vector<std::string>> current,
                          std::string keyboard = "/nonexistent/tty") {
    // Each call replaces both the file system and the table, so one test may stand in several
    // directories in turn. The lambda hands back the same captured list every time it is asked.
    fileSystem = std::make_unique<HostFileSystem>(
        root.string(), [current] { return current; }, std::move(keyboard));
    table = std::make_unique<InputFileTable>(*fileSystem);
    return *table;
  }

  // The default {{}} is an optional holding an empty list, which stands at the host root;
  // std::nullopt instead means no current directory is known.
  std::string firstLineOf(std::string_view name, std::optional<std::vector<std::string>> current = {{}}) {
    InputFileTable& files = tableIn(std::move(current));
    files.open(name, 1);
    return files.file(1).readLine();
  }

  ErrorCode openError(std::string_view name, std::optional<std::vector<std::string>> current = {{}}) {
    InputFileTable& files = tableIn(std::move(current));
    return raisedBy([&] { files.open(name, 1); });
  }

  testsupport::TempDir dir;
  // Declared after dir, so dir is already constructed when this reference binds to its path.
  const fs::path& root = dir.path();
  std::unique_ptr<HostFileSystem> fileSystem;
  std::unique_ptr<InputFileTable> table;
};

TEST_F(HostTree, FindsHostNamesFromFullNames) {
  struct FoundCase {
    const char* name;
    const char* firstLine;
  };
  // Neither VORQUOTE.vqt nor vorquote.vqt is spelled as typed, so the upper-case one, first in
  // byte order, wins. DOCUMENT.ATI shortens both Documentation1 and Documentation2, and the
  // byte-order first, holding "one", is chosen.
  const FoundCase cases[] = {
      {"C:\\VERSES\\VORQUOTE.VQT", "upper first"},  // no exact name: first in byte order
      {"c:/verses/vorquote.vqt", "upper first"},
      {"verses\\vorquote.vqt", "upper first"},
      {"verses/\\vorquote.vqt", "upper first"},  // a tab-completed directory
      {"C:\\\\VERSES\\\\VORQUOTE.VQT", "upper first"},
      {"C:\\EXACT\\VORQUOTE.VQT", "exact"},
      {"C:\\DOCUMENT.S\\VORQUOTE.VQT", "in documents"},
      {"C:\\DOCUMENTS\\VORQUOTE.VQT", "in documents"},  // shaped to DOCUMENT.S by the name rules
      {"C:\\DOCUMENT.ATI\\X.TXT", "one"},
      {"C:\\VERSES\\..\\PLAIN.TXT", "plain"},
  };
  for (const FoundCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(firstLineOf(c.name), c.firstLine);
  }
}

TEST_F(HostTree, MapsOpenFailures) {
  struct FailureCase {
    const char* name;
    ErrorCode error;
  };
  // The same absence is numbered by where it happens: a missing directory part gives 76 and a
  // missing final name 53. A directory or the bare root given as the file gives 75. A
  // drive-relative name on D, which has no current directory, gives 68.
  const FailureCase cases[] = {
      {"C:\\NOSUCH\\VORQUOTE.VQT", 76},
      {"C:\\PLAIN.TXT\\VORQUOTE.VQT", 76},  // a file where a directory should be
      {"C:\\MISSING.VQT", 53},
      {"C:\\DIR.VQT", 75},                   // a directory where the file should be
      {"C:\\VERSES\\", 75},
      {"C:\\", 75},
      {"C:\\DANGLING.VQT", 53},
      {"D:\\VORQUOTE.VQT", 76},              // no other drive exists
      {"D:VORQUOTE.VQT", 68},
      {"C:\\A*\\VORQUOTE.VQT", 76},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(openError(c.name), c.error);
  }
}

TEST_F(HostTree, CurrentDirectoryIsFoundByItsHostNames) {
  // Both directories are DOCUMENT.ATI; the one the process stands in is meant.
  EXPECT_EQ(firstLineOf("x.txt", std::vector<std::string>{"Documentation2"}), "two");
  // Going up to the root and back down through DOCUMENT.ATI keeps Documentation2, the directory
  // stood in, over the byte-order first Documentation1.
  EXPECT_EQ(firstLineOf("..\\DOCUMENT.ATI\\X.TXT", std::vector<std::string>{"Documentation2"}), "two");
  EXPECT_EQ(firstLineOf("..\\VERSES\\VORQUOTE.VQT", std::vector<std::string>{"Documentation2"}), "upper first");
  EXPECT_EQ(firstLineOf("vorquote.vqt", std::vector<std::string>{"Documents"}), "in documents");
  // With no known current directory a relative name cannot be placed and gives 68, while an
  // absolute name still opens.
  EXPECT_EQ(openError("vorquote.vqt", std::nullopt), 68);
  EXPECT_EQ(firstLineOf("C:\\PLAIN.TXT", std::nullopt), "plain");
}

TEST_F(HostTree, CurrentDirectoryCountsInItsShortForm) {
  tableIn(std::vector<std::string>{"Documents", "longdirectoryname", ".hidden", "a+b"});
  // Each host name is upper-cased and cut to eight characters, then a dot and up to three more:
  // Documents becomes DOCUMENT.S and longdirectoryname LONGDIRE.CTO. A leading dot is dropped and
  // + becomes _.
  EXPECT_EQ(fileSystem->currentDirectory('C'), "DOCUMENT.S\\LONGDIRE.CTO\\HIDDEN\\A_B");
  EXPECT_EQ(fileSystem->currentDirectory('D'), std::nullopt);
  EXPECT_EQ(fileSystem->currentDrive(), 'C');
}

TEST_F(HostTree, ProcessWorkingDirectoryIsTheHostPath) {
  // The process working directory comes back as the names below /, so joining them onto / rebuilds
  // it.
  const std::optional<std::vector<std::string>> current = processWorkingDirectory();
  ASSERT_TRUE(current.has_value());
  fs::path rebuilt = "/";
  for (const std::string& name : *current) rebuilt /= name;
  EXPECT_EQ(rebuilt, fs::current_path());
}

TEST_F(HostTree, ByteTwentySixEndsARealFile) {
  InputFileTable& files = tableIn(std::vector<std::string>{});
  files.open("CTRLZ.VQT", 1);
  TextInputFile& file = files.file(1);
  EXPECT_EQ(file.kind(), SourceKind::kDiskFile);
  EXPECT_EQ(file.readLine(), "A");
  // Byte 26 after B ends the file, so C and its line end are never read.
  EXPECT_EQ(file.readLine(), "B");
  EXPECT_TRUE(file.atEnd());
}

TEST_F(HostTree, ReadsALargeFileLineByLine) {
  std::string bytes;
  for (int i = 0; i < 3000; ++i) bytes += (i % 7 == 0 ? "@" : "line ") + std::to_string(i) + "\r\n";
  dir.writeFile("big.vqt", bytes);
  InputFileTable& files = tableIn(std::vector<std::string>{});
  files.open("BIG.VQT", 1);
  // Slot 2 reads the same file on its own, so each readLineFirstByte call must consume one whole
  // line to stay in step with slot 1.
  files.open("BIG.VQT", 2);
  int lines = 0;
  int terminators = 0;
  while (!files.file(1).atEnd()) {
    const std::string line = files.file(1).readLine();
    EXPECT_EQ(line, (lines % 7 == 0 ? "@" : "line ") + std::to_string(lines));
    const std::optional<unsigned char> first = files.file(2).readLineFirstByte();
    if (first == '@') ++terminators;
    ++lines;
  }
  EXPECT_EQ(lines, 3000);
  EXPECT_EQ(terminators, 429);
  EXPECT_TRUE(files.file(2).atEnd());
}

TEST_F(HostTree, ShippedVerseFileBeginsWithTheSignature) {
  // Reads the vorquote.vqt kept under the source tree's data directory, typed in lower case.
  fileSystem = std::make_unique<HostFileSystem>(std::string(VORLIX_SOURCE_DIR) + "/data",
                                                [] { return std::optional<std::vector<std::string>>(std::vector<std::string>{}); });
  InputFileTable files(*fileSystem);
  files.open("vorquote.vqt", 1);
  EXPECT_EQ(files.file(1).readLine(), kSignatureLine);
}

TEST_F(HostTree, AFifoIsReadLikeAFile) {
  ASSERT_EQ(::mkfifo((root / "pipe.vqt").c_str(), 0600), 0);
  // The writer's open blocks until a reader opens the FIFO, which files.open below does; join
  // waits for the writer after the reads.
  std::thread writer([path = root / "pipe.vqt"] {
    const int fd = ::open(path.c_str(), O_WRONLY);
    if (fd < 0) return;
    const std::string bytes = "A\r\nB\x1A" "C\r\n";
    [[maybe_unused]] const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    ::close(fd);
  });
  InputFileTable& files = tableIn(std::vector<std::string>{});
  files.open("PIPE.VQT", 1);
  TextInputFile& file = files.file(1);
  // A FIFO counts as a disk file, so byte 26 ends it here too.
  EXPECT_EQ(file.kind(), SourceKind::kDiskFile);
  EXPECT_EQ(file.readLine(), "A");
  EXPECT_EQ(file.readLine(), "B");
  EXPECT_TRUE(file.atEnd());
  writer.join();
}

TEST_F(HostTree, CharacterDevicesAreReadAsDevices) {
  // Symlinks in the tree reach the null and zero devices; the lower-case zero.vqt shows that name
  // matching works for devices as well.
  fs::create_symlink("/dev/null", root / "null.vqt");
  fs::create_symlink("/dev/zero", root / "zero.vqt");
  InputFileTable& files = tableIn(std::vector<std::string>{});
  files.open("NULL.VQT", 1);
  files.open("zero.vqt", 2);
  EXPECT_EQ(files.file(1).kind(), SourceKind::kCharacterDevice);
  // /dev/null yields no bytes, so it is at its end at once and a further read gives 62; /dev/zero
  // never runs out.
  EXPECT_TRUE(files.file(1).atEnd());
  EXPECT_EQ(raisedBy([&] { files.file(1).readLine(); }), 62);
  EXPECT_EQ(files.file(2).kind(), SourceKind::kCharacterDevice);
  EXPECT_FALSE(files.file(2).atEnd());
}

TEST_F(HostTree, AWriteLockHeldElsewhereRefusesTheFile) {
  dir.writeFile("locked.vqt", "locked\r\n");
  int ready[2];
  int release[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(release), 0);
  // A POSIX record lock does not conflict with its own process, so the lock is held by a child.
  // The ready pipe carries L or F for whether the lock was taken. The release pipe keeps the
  // child, and so the lock, alive until the parent writes.
  const pid_t child = testsupport::runInChild([&] {
    const int fd = ::open((root / "locked.vqt").c_str(), O_RDWR);
    // Zero-initialized, so l_start and l_len are 0 and the lock covers the whole file.
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    char byte = (fd >= 0 && ::fcntl(fd, F_SETLK, &lock) == 0) ? 'L' : 'F';
    [[maybe_unused]] ssize_t n = ::write(ready[1], &byte, 1);
    n = ::read(release[0], &byte, 1);
  });
  ASSERT_GE(child, 0);
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ASSERT_EQ(byte, 'L');
  EXPECT_EQ(openError("LOCKED.VQT"), 70);
  ASSERT_EQ(::write(release[1], &byte, 1), 1);
  testsupport::waitForChild(child);
  for (const int fd : {ready[0], ready[1], release[0], release[1]}) ::close(fd);
  // Once the child has exited its lock is gone, and the same file opens.
  EXPECT_EQ(firstLineOf("LOCKED.VQT"), "locked");
}

TEST_F(HostTree, AReadLockHeldElsewhereDoesNotRefuse) {
  dir.writeFile("shared.vqt", "shared\r\n");
  const int fd = ::open((root / "shared.vqt").c_str(), O_RDONLY);
  struct flock lock {};
  lock.l_type = F_RDLCK;
  lock.l_whence = SEEK_SET;
  // An open file description lock conflicts even within one process, so no child is needed; a read
  // lock held this way does not stop the open.
  ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &lock), 0);
  EXPECT_EQ(firstLineOf("SHARED.VQT"), "shared");
  ::close(fd);
}

TEST_F(HostTree, AnUnreadableFileIsAnAccessError) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root; the mapping table covers EACCES";
  dir.writeFile("secret.vqt", "secret\r\n");
  fs::permissions(root / "secret.vqt", fs::perms::none);
  EXPECT_EQ(openError("SECRET.VQT"), 75);
}

// A pseudo-terminal stands in for the controlling terminal.
// Directories with search but no read permission (0711) are walked through:
// their entries are found under the names typed, the upper- or the lower-case
// form; what is not found there is 53 or 76, not an access error.
TEST_F(HostTree, DirectoriesThatMayNotBeListedAreWalkedThrough) {
  if (::geteuid() == 0)
    GTEST_SKIP() << "permissions do not bind root; terminal_unprivileged_user runs this as another user";
  dir.writeFile("Hidden/Inner/vorquote.vqt", "lower\r\n");
  dir.writeFile("Hidden/Inner/VERSE.VQT", "upper\r\n");
  dir.writeFile("Hidden/Inner/Mixed.vqt", "mixed\r\n");
  dir.writeFile("hidden2/vorquote.vqt", "all lower\r\n");
  // What mode 0711 is to everyone but the owner: search, no read.
  for (const char* closed : {"Hidden/Inner", "Hidden", "hidden2"}) fs::permissions(root / closed, fs::perms::owner_exec);
  struct Case {
    const char* typed;  // the command tail, as typed
    const char* name;
    const char* firstLine;  // none: `error` is raised
    ErrorCode error;
  };
  // With Hidden/Inner typed, the unlisted directories are entered under those spellings, and a
  // file is found only under the all-lower or all-upper form of its name. Mixed.vqt therefore
  // gives 53. With nothing typed, Hidden cannot be found as HIDDEN or hidden and gives 76, while
  // the lower-case hidden2 is entered.
  const Case cases[] = {
      {"Hidden/Inner", "C:\\HIDDEN\\INNER\\VORQUOTE.VQT", "lower", 0},
      {"Hidden/Inner", "C:\\HIDDEN\\INNER\\VERSE.VQT", "upper", 0},
      {"Hidden/Inner", "C:\\HIDDEN\\INNER\\MIXED.VQT", nullptr, 53},
      {"", "C:\\HIDDEN\\INNER\\VORQUOTE.VQT", nullptr, 76},
      {"", "C:\\HIDDEN2\\VORQUOTE.VQT", "all lower", 0},
      {"", "C:\\HIDDEN2\\MISSING.VQT", nullptr, 53},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InputFileTable& files = tableIn(std::vector<std::string>{});
    // Called on each fresh file system, after tableIn has replaced the previous one.
    fileSystem->addTypedNames(c.typed);
    if (c.firstLine == nullptr) {
      EXPECT_EQ(raisedBy([&] { files.open(c.name, 1); }), c.error);
    } else {
      files.open(c.name, 1);
      EXPECT_EQ(files.file(1).readLine(), c.firstLine);
    }
  }
  // A program standing in such a directory finds its file there.
  EXPECT_EQ(firstLineOf("vorquote.vqt", std::vector<std::string>{"Hidden", "Inner"}), "lower");
  // The upper-case spelling also finds the lower-case file by the same upper- or lower-case tries.
  EXPECT_EQ(firstLineOf("VORQUOTE.VQT", std::vector<std::string>{"Hidden", "Inner"}), "lower");
  // Reached only if nothing above aborts the test; failed EXPECTs do not return early.
  for (const char* closed : {"Hidden/Inner", "Hidden", "hidden2"}) fs::permissions(root / closed, fs::perms::owner_all);
}

// Keys written to the master side arrive as terminal input on the follower side, whose path is
// handed to the file system as the keyboard.
class PseudoTerminal {
 public:
  PseudoTerminal() {
    // O_NOCTTY keeps either side from becoming the test process's controlling terminal.
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ >= 0 && ::grantpt(master_) == 0 && ::unlockpt(master_) == 0) {
      path_ = ::ptsname(master_);
      // The open follower gives settings a descriptor to read terminal modes from, and ok reports
      // whether it opened.
      follower_ = ::open(path_.c_str(), O_RDWR | O_NOCTTY);
    }
  }
  ~PseudoTerminal() {
    if (follower_ >= 0) ::close(follower_);
    if (master_ >= 0) ::close(master_);
  }
  bool ok() const { return follower_ >= 0; }
  const std::string& path() const { return path_; }
  void type(const std::string& keys) const {
    ASSERT_EQ(::write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }
  termios settings() const {
    termios t{};
    ::tcgetattr(follower_, &t);
    return t;
  }

 private:
  int master_ = -1;
  int follower_ = -1;
  std::string path_;
};

TEST_F(HostTree, KeyboardIsTheTerminalInRawModeAndIsPutBack) {
  PseudoTerminal terminal;
  if (!terminal.ok()) GTEST_SKIP() << "no pseudo-terminals here";
  const termios before = terminal.settings();
  // Echo is on before the open, so finding it off afterwards shows the open changed the mode.
  ASSERT_TRUE(before.c_lflag & ECHO);
  InputFileTable& files = tableIn(std::vector<std::string>{}, terminal.path());
  files.open("KYBD:\\VORQUOTE.VQT", 1);
  const termios raw = terminal.settings();
  // Opening KYBD: turns off echo, line editing, signal keys and CR-to-LF translation.
  EXPECT_FALSE(raw.c_lflag & (ECHO | ICANON));
  EXPECT_FALSE(raw.c_lflag & ISIG);  // control keys, byte 26 included, are characters
  EXPECT_FALSE(raw.c_iflag & ICRNL);
  terminal.type("AB\r\n14\r");
  TextInputFile& keyboard = files.file(1);
  EXPECT_EQ(keyboard.kind(), SourceKind::kKeyboard);
  EXPECT_EQ(keyboard.readLine(), "AB");
  EXPECT_EQ(keyboard.readLine(), "\n14");  // no LF is looked for after a key's CR
  // A keyboard has no end to ask about, so atEnd raises 5.
  EXPECT_EQ(raisedBy([&] { keyboard.atEnd(); }), 5);
  files.closeAll();
  const termios after = terminal.settings();
  // closeAll puts the terminal's local and input flags back as they were before the open.
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
}

TEST_F(HostTree, TerminalReachedByAFileNameIsARawDevice) {
  PseudoTerminal terminal;
  if (!terminal.ok()) GTEST_SKIP() << "no pseudo-terminals here";
  fs::create_symlink(terminal.path(), root / "term.vqt");
  InputFileTable& files = tableIn(std::vector<std::string>{});
  files.open("TERM.VQT", 1);
  terminal.type("A\x1A" "B\r\nC\r\n");
  TextInputFile& device = files.file(1);
  // Reached by a file name, the terminal is a character device rather than the keyboard, so byte
  // 26 stays in the line as an ordinary byte.
  EXPECT_EQ(device.kind(), SourceKind::kCharacterDevice);
  EXPECT_EQ(device.readLine(), "A\x1A" "B");
  EXPECT_EQ(device.readLine(), "C");
}

TEST_F(HostTree, NoTerminalNoKeyboard) {
  EXPECT_EQ(openError("KYBD:\\VORQUOTE.VQT"), 68);  // the test keyboard path does not exist
  InputFileTable& files = tableIn(std::vector<std::string>{}, "/dev/null");
  // /dev/null exists but is not a terminal, so it cannot serve as the keyboard.
  EXPECT_EQ(raisedBy([&] { files.open("KYBD:", 1); }), 68);  // not a terminal
}

TEST(HostErrors, MapToErrorNumbers) {
  struct MappingCase {
    HostStep step;
    int hostError;
    ErrorCode error;
  };
  // The number depends on the step as well as on the host error: ENOENT is 76 in a directory part
  // but 53 for the final name. EAGAIN is 70 when reading a file but 57 when reading a device.
  const MappingCase cases[] = {
      {HostStep::kDirectoryPart, ENOENT, 76},  {HostStep::kDirectoryPart, ENOTDIR, 76},
      {HostStep::kDirectoryPart, ELOOP, 76},   {HostStep::kDirectoryPart, EACCES, 75},
      {HostStep::kDirectoryPart, EMFILE, 53},  {HostStep::kFinalName, ENOENT, 53},
      {HostStep::kFinalName, EMFILE, 53},      {HostStep::kFinalName, ENFILE, 53},
      {HostStep::kFinalName, ELOOP, 53},       {HostStep::kFinalName, EACCES, 75},
      {HostStep::kFinalName, EPERM, 75},       {HostStep::kFinalName, EISDIR, 75},
      {HostStep::kFinalName, EAGAIN, 70},      {HostStep::kFinalName, ETXTBSY, 70},
      {HostStep::kFinalName, ENOTDIR, 76},     {HostStep::kRawSwitch, EIO, 57},
      {HostStep::kKeyboardOpen, ENXIO, 68},    {HostStep::kFileRead, EAGAIN, 70},
      {HostStep::kFileRead, EIO, 75},          {HostStep::kFileRead, EISDIR, 75},
      {HostStep::kDeviceRead, EIO, 57},        {HostStep::kDeviceRead, EAGAIN, 57},
  };
  for (const MappingCase& c : cases) {
    SCOPED_TRACE(c.hostError);
    EXPECT_EQ(errorForHostFailure(c.step, c.hostError), c.error);
  }
}

}  // namespace
}  // namespace versecore
