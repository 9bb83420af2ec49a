// What an edit keeps and what it refuses: owner, group, mode, ACL and
// extended attributes given to the new file in that order; refusals (with
// the reason) for what would be lost, a write-protected file, other hard
// links and anything but a regular file; temporary files named after the
// file and the process, leftovers of dead runs removed; one backup per file;
// new files made under the umask.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "recording_file_host.h"
#include "verse_file_edit.h"
#include "vqt_test_support.h"

namespace {

using namespace vqttest;

const std::string kOld = crlfFile({kSignature, "NOCLS", "14", "5", "One", "@"});
const std::string kNew = crlfFile({kSignature, "NOCLS", "14", "1", "One", "@"});

// Runs fix through the given host, which records each file step and can be set to fail some of
// them. With force, --force is appended after the directory.
VqtResult fixWith(RecordingFileHost& host, const std::filesystem::path& dir, bool force = false) {
  testsupport::FakeVerseSource none;
  std::vector<std::string> arguments{"fix", dir.string()};
  if (force) arguments.push_back("--force");
  return runVqtWith(arguments, host, none);
}

TEST(VqtEditOrder, TheStepsRunInTheOrderThatKeepsEverything) {
  testsupport::TempDir dir;
  dir.writeFile("VORQUOTE.VQT", kOld);
  RecordingFileHost host;
  // An ASSERT, since the recorded steps mean nothing if fix failed.
  ASSERT_EQ(fixWith(host, dir.path()).status, 0);
  // Owner before mode (fchown clears set-id bits); everything synced and read
  // back before the backup and the rename; the directory synced last.
  EXPECT_EQ(host.steps, (std::vector<std::string>{"lock", "create", "write", "owner", "mode", "sync", "close", "read back",
                                                  "link", "rename backup", "rename", "sync directory"}));
}

TEST(VqtEditOrder, AttributesComeAfterTheMode) {
  testsupport::TempDir dir;
  const std::string file = dir.writeFile("VORQUOTE.VQT", kOld).string();
  // The attribute is set on the old file. File systems without user attributes skip the test.
  if (::setxattr(file.c_str(), "user.note", "kept", 4, 0) != 0) GTEST_SKIP() << "no user attributes on this file system";
  RecordingFileHost host;
  ASSERT_EQ(fixWith(host, dir.path()).status, 0);
  // The position of a step in the record; a step never recorded yields the list's size.
  const auto at = [&](const std::string& step) { return std::find(host.steps.begin(), host.steps.end(), step) - host.steps.begin(); };
  // The attribute is given after the mode and before the sync, so it is written out before the
  // file is read back.
  EXPECT_LT(at("mode"), at("attribute user.note"));
  EXPECT_LT(at("attribute user.note"), at("sync"));
  // Zeroed, so the four bytes read form a terminated string for STREQ.
  char value[16] = {};
  EXPECT_EQ(::getxattr(file.c_str(), "user.note", value, sizeof value), 4);
  EXPECT_STREQ(value, "kept");
}

// Runs a shell command and returns everything it printed on standard output, or an empty string if
// popen fails.
std::string commandOutput(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[512];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    ::pclose(pipe);
  }
  return out;
}

TEST(VqtEditKeeps, RootEditingAUsersFileKeepsOwnerModeAclAndAttributes) {
  // Only root can give a file to another user, so the test skips for anyone else.
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a file to another user";
  if (std::system("command -v setfacl > /dev/null && command -v getfacl > /dev/null") != 0) {
    GTEST_SKIP() << "setfacl is not installed (apt-get install acl)";
  }
  testsupport::TempDir dir;
  const std::string file = dir.writeFile("VORQUOTE.VQT", kOld).string();
  // Owner and group set to another user, mode 0600, an ACL entry and a user attribute: all four
  // must survive the edit.
  ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
  ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
  ASSERT_EQ(std::system(("setfacl -m u:daemon:r '" + file + "'").c_str()), 0);
  ASSERT_EQ(::setxattr(file.c_str(), "user.origin", "mine", 4, 0), 0);
  // -c omits getfacl's header, so only the entries are compared.
  const std::string aclBefore = commandOutput("getfacl -c '" + file + "' 2>/dev/null");
  struct stat before {};
  ASSERT_EQ(::stat(file.c_str(), &before), 0);

  const VqtResult result = runVqtOnHost({"fix", dir.path().string()});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(readFile(file), kNew);
  struct stat after {};
  ASSERT_EQ(::stat(file.c_str(), &after), 0);
  // A new inode shows the file was replaced rather than rewritten in place, so the kept properties
  // were given to the new file.
  EXPECT_NE(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_uid, 65534u);
  EXPECT_EQ(after.st_gid, 65534u);
  // 07777 takes in the set-id and sticky bits as well as the permissions.
  EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
  EXPECT_EQ(commandOutput("getfacl -c '" + file + "' 2>/dev/null"), aclBefore);
  // The listing really held the added entry, so the equality above is not between two empty
  // listings.
  EXPECT_NE(aclBefore.find("user:daemon:r--"), std::string::npos) << aclBefore;
  char value[16] = {};
  EXPECT_EQ(::getxattr(file.c_str(), "user.origin", value, sizeof value), 4);
  EXPECT_STREQ(value, "mine");
}

// One way an edit could lose something: arrange sets the host to fail that way, and reason holds
// the words the refusal must contain.
struct Refusal {
  const char* name;
  std::function<void(RecordingFileHost&)> arrange;
  std::string reason;
};

TEST(VqtEditRefuses, WhatWouldBeLostUnlessForced) {
  const std::vector<Refusal> refusals = {
      {"owner not ours to give", [](RecordingFileHost& h) { h.ownerError = EPERM; }, "would lose its owner and group"},
      {"ACL not ours to give",
       [](RecordingFileHost& h) {
         // Only the access ACL fails; every other attribute is given without error.
         h.attributeError = [](const vqt::FileAttribute& a) { return a.name == "system.posix_acl_access" ? EPERM : 0; };
       },
       "would lose its ACL"},
      {"write-protected", [](RecordingFileHost& h) { h.adjustFacts = [](vqt::FileFacts& f) { f.writable = false; }; },
       "is write-protected"},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.name);
    testsupport::TempDir dir;
    const std::string file = dir.writeFile("VORQUOTE.VQT", kOld).string();
    // Best effort: without setfacl or ACL support the file is simply left without an ACL.
    std::system(("setfacl -m u:daemon:r '" + file + "' 2>/dev/null").c_str());
    std::vector<char> names(256);
    // Any extended attribute counts. Without one, the ACL row has nothing to lose and is skipped.
    const bool hasAcl = ::listxattr(file.c_str(), names.data(), names.size()) > 0;
    if (std::string(refusal.name).starts_with("ACL") && !hasAcl) continue;
    RecordingFileHost refused;
    refusal.arrange(refused);
    const VqtResult result = fixWith(refused, dir.path());
    // A refusal means status 1, the reason and the --force hint on standard error, the file
    // untouched, and no temporary or backup left.
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_NE(result.err.find(refusal.reason), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("--force"), std::string::npos) << result.err;
    EXPECT_EQ(readFile(file), kOld);
    EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"VORQUOTE.VQT"});

    // The same failure with --force goes ahead and writes the new text.
    RecordingFileHost forced;
    refusal.arrange(forced);
    EXPECT_EQ(fixWith(forced, dir.path(), true).status, 0);
    EXPECT_EQ(readFile(file), kNew);
  }
}

TEST(VqtEditRefuses, AFileWithOtherNamesUnlessForced) {
  testsupport::TempDir dir;
  const std::string file = dir.writeFile("VORQUOTE.VQT", kOld).string();
  // A second name for the same file.
  ASSERT_EQ(::link(file.c_str(), (dir.path() / "other-name").c_str()), 0);
  const VqtResult refused = runVqtOnHost({"fix", dir.path().string()});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("has 1 other name (a hard link), which would keep the old text"), std::string::npos) << refused.err;
  EXPECT_EQ(readFile(file), kOld);
  EXPECT_EQ(runVqtOnHost({"fix", "--force", dir.path().string()}).status, 0);
  EXPECT_EQ(readFile(file), kNew);
  // After the forced edit, the other name still holds the old text, because the edit changes only
  // what VORQUOTE.VQT names.
  EXPECT_EQ(readFile(dir.path() / "other-name"), kOld);
}

TEST(VqtEditRefuses, AnythingButARegularFile) {
  testsupport::TempDir dir;
  // A FIFO stands where the verse file would be.
  ASSERT_EQ(::mkfifo((dir.path() / "VORQUOTE.VQT").c_str(), 0644), 0);
  // The verse source knows John 11:35, so add fails on the file and not on the reference.
  testsupport::FakeVerseSource bible = fakeKjv();
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"fix", dir.path().string()}, std::vector<std::string>{"add", dir.path().string(), "John 11:35"}}) {
    const VqtResult result = runVqtOnHost(arguments, &bible);
    EXPECT_EQ(result.status, 1) << arguments.front();
    EXPECT_NE(result.err.find("is a FIFO, not a regular file"), std::string::npos) << result.err;
  }
  struct stat status {};
  // lstat shows the FIFO is still there, not replaced by a regular file.
  ASSERT_EQ(::lstat((dir.path() / "VORQUOTE.VQT").c_str(), &status), 0);
  EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

// The id of a process that has ended.
long deadProcessId() {
  const pid_t child = ::fork();
  // _exit skips atexit handlers and stdio flushing, so the child does not flush output it copied
  // from the test process.
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

TEST(VqtEditTemporaries, NamedAfterTheFileAndLeftoversOfDeadRunsGo) {
  testsupport::TempDir dir;
  dir.writeFile("VORQUOTE.VQT", kOld);
  // Each call forks a new child, so these two names may carry different ids.
  const std::string dead = vqt::VerseFileEdit::temporaryPathFor("VORQUOTE.VQT", deadProcessId());
  const std::string deadBackup = vqt::VerseFileEdit::temporaryBackupPathFor("VORQUOTE.VQT", deadProcessId());
  // Process 1 is running, so its temporary must stay.
  const std::string alive = vqt::VerseFileEdit::temporaryPathFor("VORQUOTE.VQT", 1);
  const std::string otherFile = vqt::VerseFileEdit::temporaryPathFor("NOTES.TXT", deadProcessId());
  // A temporary name starts with a dot, the file's name and a dot, and ends with ".tmp".
  EXPECT_TRUE(dead.starts_with(".VORQUOTE.VQT.") && dead.ends_with(".tmp")) << dead;
  for (const std::string& name : {dead, deadBackup, alive, otherFile}) dir.writeFile(name, "left over");
  ASSERT_EQ(runVqtOnHost({"fix", dir.path().string()}).status, 0);
  // After the fix, the dead runs' temporary and backup are gone. The live process's temporary and
  // the one for another file remain beside the file and its backup.
  EXPECT_EQ(entriesOf(dir.path()), (std::vector<std::string>{otherFile, alive, "VORQUOTE.BAK", "VORQUOTE.VQT"}));
}

TEST(VqtEditBackups, EveryFileHasItsOwnBackup) {
  testsupport::TempDir dir;
  // Order matters. The first fix leaves VORQUOTE.BAK as the backup of VORQUOTE.VQT; writing
  // VORQUOTE.BAK afresh then replaces it, and fixing that file gives VORQUOTE.BAK.BAK.
  for (const char* name : {"VORQUOTE.VQT", "VORQUOTE.TXT", "VORQUOTE.BAK"}) {
    dir.writeFile(name, kOld);
    ASSERT_EQ(runVqtOnHost({"fix", (dir.path() / name).string()}).status, 0) << name;
  }
  // VORQUOTE.VQT's backup is VORQUOTE.BAK, while VORQUOTE.TXT and VORQUOTE.BAK get .BAK appended.
  // That keeps the .TXT backup from overwriting the .VQT one.
  EXPECT_EQ(entriesOf(dir.path()), (std::vector<std::string>{"VORQUOTE.BAK", "VORQUOTE.BAK.BAK", "VORQUOTE.TXT",
                                                             "VORQUOTE.TXT.BAK", "VORQUOTE.VQT"}));
  EXPECT_EQ(readFile(dir.path() / "VORQUOTE.TXT.BAK"), kOld);
  EXPECT_EQ(readFile(dir.path() / "VORQUOTE.BAK.BAK"), kOld);
  EXPECT_EQ(readFile(dir.path() / "VORQUOTE.BAK"), kNew);  // fixed itself, its own backup beside it
}

TEST(VqtEditNewFiles, FollowTheUmask) {
  testsupport::TempDir dir;
  testsupport::FakeVerseSource bible = fakeKjv();
  // The umask is restored right after the run, so later tests see the previous mask.
  const mode_t previous = ::umask(077);
  const VqtResult result = runVqtOnHost({"new", "-C", dir.path().string(), "John 11:35"}, &bible);
  ::umask(previous);
  ASSERT_EQ(result.status, 0) << result.err;
  struct stat status {};
  ASSERT_EQ(::stat((dir.path() / "VORQUOTE.VQT").c_str(), &status), 0);
  // Umask 077 clears every group and other bit.
  EXPECT_EQ(status.st_mode & 0777, 0600u);
}

}  // namespace
