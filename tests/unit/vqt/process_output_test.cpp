// vqt as a process: every write to standard output is checked (a full disk
// is exit 2 with "vqt: write error: ..."), a closed report pipe never cancels
// a fix, a file size limit is an ordinary write error, and check reads a FIFO
// once without waiting on it a second time.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "vqt_test_support.h"

namespace {

using namespace vqttest;

struct ShellResult {
  int status = -1;
  std::string err;
};

// Runs `script` with sh, VQT naming the program and DIR the test's
// directory; standard error is captured.
ShellResult runShell(const testsupport::TempDir& dir, const std::string& script) {
  const std::string errFile = (dir.path() / "stderr.txt").string();
  const std::string command = "VQT='" + std::string(VQT_BINARY) + "' DIR='" + dir.path().string() + "' timeout 30 sh -c '" +
                              script + "' 2>'" + errFile + "'";
  const int raw = std::system(command.c_str());
  ShellResult result;
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.err = readFile(errFile);
  std::filesystem::remove(errFile);
  return result;
}

std::string lfFile() {
  std::string file = kSignature + "\nNOCLS\n14\n400\n";
  for (int k = 0; k < 400; ++k) file += "In the beginning God created the heaven and the earth.\n@\n";
  return file;
}

TEST(VqtOutput, AFullDiskIsAWriteError) {
  testsupport::TempDir dir;
  dir.writeFile("VORQUOTE.VQT", readFile(std::string(VORLIX_SOURCE_DIR) + "/data/VORQUOTE.VQT"));
  for (const char* command : {"list", "check", "export --fortune"}) {
    const ShellResult result = runShell(dir, std::string("\"$VQT\" ") + command + " \"$DIR\" > /dev/full");
    EXPECT_EQ(result.status, 2) << command;
    EXPECT_EQ(result.err, "vqt: write error: No space left on device\n") << command;
  }
}

TEST(VqtOutput, AClosedReportPipeDoesNotCancelTheFix) {
  testsupport::TempDir dir;
  dir.writeFile("VORQUOTE.VQT", lfFile());
  // The reader is gone before vqt writes its report.
  const ShellResult result = runShell(dir, "(sleep 1; \"$VQT\" fix \"$DIR\"; echo $? > \"$DIR/status\") | true");
  EXPECT_EQ(result.status, 0);
  // The report, written once the file is replaced, meets the closed pipe:
  // SIGPIPE ends vqt there as it ends any filter.
  EXPECT_EQ(readFile(dir.path() / "status"), "141\n");
  EXPECT_EQ(result.err.find("interrupted"), std::string::npos) << result.err;
  const std::string fixed = readFile(dir.path() / "VORQUOTE.VQT");
  EXPECT_NE(fixed, lfFile());
  EXPECT_NE(fixed.find("\r\n"), std::string::npos);
  EXPECT_EQ(readFile(dir.path() / "VORQUOTE.BAK"), lfFile());
}

TEST(VqtOutput, AFileSizeLimitIsAWriteErrorAndTheFileIsUnchanged) {
  testsupport::TempDir dir;
  dir.writeFile("VORQUOTE.VQT", lfFile());
  const ShellResult result = runShell(dir, "ulimit -f 8; exec \"$VQT\" fix \"$DIR\" > /dev/null");
  EXPECT_EQ(result.status, 2) << result.err;
  EXPECT_NE(result.err.find("File too large"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("is unchanged"), std::string::npos) << result.err;
  EXPECT_EQ(readFile(dir.path() / "VORQUOTE.VQT"), lfFile());
  std::vector<std::string> entries;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) entries.push_back(entry.path().filename().string());
  EXPECT_EQ(entries, std::vector<std::string>{"VORQUOTE.VQT"});
}

// A FIFO gives its bytes once: check reads them once, also where a finding
// needs them again (VORTALLY's count for a header VORLIX refuses, the rows
// of a tall verse). A second opening would wait for a writer for ever.
TEST(VqtOutput, CheckReadsAFifoOnce) {
  std::vector<std::string> tall = {kSignature, "NOCLS", "14", "1"};
  for (int row = 0; row < 25; ++row) tall.push_back("row " + std::to_string(row));
  tall.push_back("@");
  const struct {
    const char* name;
    std::string bytes;
    const char* expected;  // a part of the report
  } cases[] = {
      {"a sound file", crlfFile({kSignature, "NOCLS", "14", "1", "One", "@"}), "1 verse, line 4 says 1"},
      {"a header VORLIX refuses", crlfFile({"NOT A SIGNATURE", "NOCLS", "14", "1", "One", "@"}), "1 verse"},
      {"a verse taller than the screen", crlfFile(tall), "25 rows"},
  };
  for (const auto& c : cases) {
    testsupport::TempDir dir;
    dir.writeFile("verses", c.bytes);
    ASSERT_EQ(::mkfifo((dir.path() / "VORQUOTE.VQT").c_str(), 0644), 0);
    const ShellResult result = runShell(
        dir, "cat \"$DIR/verses\" > \"$DIR/VORQUOTE.VQT\" & timeout 20 \"$VQT\" check \"$DIR\" > \"$DIR/out\"; echo $? > \"$DIR/status\"");
    const std::string out = readFile(dir.path() / "out");
    EXPECT_NE(readFile(dir.path() / "status"), "124\n") << c.name << ": check waited for a second writer";
    EXPECT_NE(out.find("a FIFO, not a regular file"), std::string::npos) << c.name << ": " << out;
    EXPECT_NE(out.find(c.expected), std::string::npos) << c.name << ": " << out;
  }
}

}  // namespace

namespace {

// list and check are text for a person: under the C locale no byte of them
// is outside ASCII (the code page glyphs become ASCII stand-ins, as VORLIX
// shows them); under a UTF-8 locale the glyphs are UTF-8.
TEST(VqtOutput, ListAndCheckFollowTheLocalesCharacterSet) {
  testsupport::TempDir dir;
  dir.writeFile("VORQUOTE.VQT", crlfFile({kSignature, "NOCLS", "14", "1", "Caf\x82 \x07 \x9b \xC3\xA9", "@"}));
  const struct {
    const char* command;
    const char* expected;  // a part of the output under C.UTF-8
  } cases[] = {
      {"list", "1\tCaf\xC3\xA9 "},
      {"check", "VORLIX shows code page 437: \"\xE2\x94\x9C\xE2\x8C\x90\""},
  };
  for (const auto& c : cases) {
    const std::string run = std::string("\"$VQT\" ") + c.command + " \"$DIR\" > \"$DIR/out\"";
    const ShellResult ascii = runShell(dir, "LC_ALL=C " + run);
    EXPECT_EQ(ascii.status, 0) << c.command << ascii.err;
    const std::string out = readFile(dir.path() / "out");
    EXPECT_TRUE(out.find("Caf") != std::string::npos || out.find("code page 437") != std::string::npos) << out;
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](char b) { return static_cast<unsigned char>(b) < 0x80; }))
        << c.command << ": " << out;
    const ShellResult utf8 = runShell(dir, "LC_ALL=C.UTF-8 " + run);
    EXPECT_EQ(utf8.status, 0) << c.command << utf8.err;
    EXPECT_NE(readFile(dir.path() / "out").find(c.expected), std::string::npos) << c.command << ": " << readFile(dir.path() / "out");
  }
}

}  // namespace
