// vqt's command line: --help and --version exit 0, usage errors exit 2 with
// "vqt:" on standard error, list and show read the verses as VORLIX does,
// and the program itself writes no colour to a pipe.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "run_binary.h"
#include "temp_dir.h"
#include "vorlix_banner.h"
#include "vorlix_texts.h"
#include "vqt_test_support.h"

namespace {

using namespace vqttest;

// --help is checked only by its first line, --version by its whole output.
TEST(VqtCommandLine, HelpAndVersionExitZero) {
  const VqtResult help = runVqtOnHost({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: vqt COMMAND")) << help.out;
  const VqtResult version = runVqtOnHost({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "vqt 1.0\n");
}

TEST(VqtCommandLine, UsageErrorsExitTwoWithAMessageOnStandardError) {
  // Each pair holds the arguments and the exact standard error text. Most messages end with the
  // --help hint, but the export and not-a-verse-number ones do not, so the comparison is exact
  // rather than a search. "-dq" shows grouped short options: the first unknown letter, d, is the
  // one reported.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{}, "vqt: no command given; try 'vqt --help'\n"},
      {{"frobnicate"}, "vqt: unknown command 'frobnicate'; try 'vqt --help'\n"},
      {{"check", "--bogus"}, "vqt: unknown option '--bogus'; try 'vqt --help'\n"},
      {{"fix", "-dq"}, "vqt: unknown option '-d'; try 'vqt --help'\n"},
      {{"fix", "--colour"}, "vqt: option '--colour' needs an argument; try 'vqt --help'\n"},
      {{"check", "-C"}, "vqt: option '-C' needs an argument; try 'vqt --help'\n"},
      {{"new", "--colour", "32", "John 3:16"}, "vqt: --colour wants a number from 0 to 31, not '32'; try 'vqt --help'\n"},
      {{"check", "a", "b"}, "vqt: too many arguments for check; try 'vqt --help'\n"},
      {{"export"}, "vqt: export needs --fortune (the only format it knows)\n"},
      {{"show"}, "vqt: show needs a verse number; try 'vqt --help'\n"},
      {{"show", "x"}, "vqt: not a verse number: 'x'\n"},
  };
  // The rows have no names, so PrintToString labels a failing row by its arguments.
  for (const auto& [arguments, error] : cases) {
    const VqtResult result = runVqtOnHost(arguments);
    EXPECT_EQ(result.status, 2) << ::testing::PrintToString(arguments);
    EXPECT_EQ(result.err, error);
    EXPECT_EQ(result.out, "");
  }
}

const std::string kFile = crlfFile({kSignature, "NOCLS", "30", "3", "The LORD is my shepherd.", "  -- Psalms 23:1", "@",
                                    "Bell\a and tab\t", "@", "@", "Never shown", "@"});

TEST(VqtCommandLine, ListNumbersTheVersesWithFirstLineAndReference) {
  testsupport::TempDir dir;
  dir.writeFile("VORQUOTE.VQT", kFile);
  const VqtResult result = runVqtOnHost({"list", dir.path().string()});
  EXPECT_EQ(result.status, 0);
  // Fields are the number, the first line and, when the verse has a "  -- " reference line, the
  // reference without that mark. The bell and tab come out as their code page glyphs in UTF-8, and
  // the empty verse gives "3\t" alone.
  EXPECT_EQ(result.out, "1\tThe LORD is my shepherd.\tPsalms 23:1\n2\tBell\xe2\x80\xa2 and tab\xe2\x97\x8b\n3\t\n4\tNever shown\n");
}

TEST(VqtCommandLine, ShowPrintsAVerseAsVorlixDoesForThatPick) {
  testsupport::TempDir dir;
  dir.writeFile("VORQUOTE.VQT", kFile);
  std::string screen;
  // An empty verse source, so show can draw only on the file.
  testsupport::FakeVerseSource none;
  // The screen argument receives what VORLIX would draw, kept apart from standard output.
  const VqtResult result = runVqtOnHost({"show", "1", dir.path().string()}, &none, &screen);
  EXPECT_EQ(result.status, 0);
  // The two banner lines, two empty lines, then the verse lines, each ended by CR LF.
  EXPECT_EQ(screen, vorlix::bannerLines()[0] + "\r\n" + vorlix::bannerLines()[1] +
                        "\r\n\r\n\r\nThe LORD is my shepherd.\r\n  -- Psalms 23:1\r\n");
  const VqtResult past = runVqtOnHost({"show", "5", dir.path().string()});
  EXPECT_EQ(past.status, 1);
  EXPECT_EQ(past.err, "vqt: " + dir.path().string() + "/VORQUOTE.VQT holds 4 verses\n");
}

// Runs the built program in the directory with no path argument, so standard output is a pipe and
// findings name the file relatively.
TEST(VqtCommandLine, TheProgramWritesNoColourToAPipe) {
  testsupport::TempDir dir;
  // A count of 9 over one verse makes check fail with status 1.
  dir.writeFile("VORQUOTE.VQT", crlfFile({kSignature, "NOCLS", "14", "9", "One", "@"}));
  const testsupport::BinaryResult check = testsupport::runBinary(VQT_BINARY, {"check"}, dir.path().string());
  EXPECT_EQ(check.exitStatus, 1);
  // No escape byte anywhere, so no colour or cursor codes reach the pipe.
  EXPECT_EQ(check.output.find('\x1b'), std::string::npos) << check.output;
  EXPECT_NE(check.output.find("VORQUOTE.VQT:4:1: error: line 4 says 9"), std::string::npos) << check.output;
  const testsupport::BinaryResult show = testsupport::runBinary(VQT_BINARY, {"show", "1"}, dir.path().string());
  EXPECT_EQ(show.exitStatus, 0);
  EXPECT_EQ(show.output.find('\x1b'), std::string::npos);
  // The verse still follows two empty lines and ends with CR LF, though no colour is written.
  EXPECT_TRUE(show.output.ends_with("\r\n\r\nOne\r\n")) << show.output;
}

}  // namespace

namespace {

using namespace vqttest;

// A short-named directory holding the file under a lower-case name, which check and fix must still
// find.
TEST(VqtNames, TheVerseFileIsFoundAsVorlixFindsIt) {
  const testsupport::TempDir dir = testsupport::TempDir::shortNamed();
  const std::string bytes = crlfFile({kSignature, "NOCLS", "14", "3", "One", "@"});
  // Binary mode, so the bytes land as given.
  std::ofstream(dir.path() / "vorquote.vqt", std::ios::binary) << bytes;
  const testsupport::BinaryResult check = testsupport::runBinary(VQT_BINARY, {"check"}, dir.path().string());
  // The finding spells the file name as it is on disk. With a count of 3 over one verse, pick 2
  // runs out while showing and pick 3 while skipping.
  EXPECT_EQ(check.output, "vorquote.vqt:4:1: error: line 4 says 3 but the file holds 1 verse: pick 2 ends with \"" +
                              std::string(vorlix::kEndWhileShowingMessage[0]) + "\"; pick 3 ends with \"" +
                              std::string(vorlix::kEndWhileSkippingMessage[0]) + "\"\n" +
                              "  set line 4 to the number of verses: vqt fix\n1 verse, line 4 says 3: 1 error\n");
  const testsupport::BinaryResult fix = testsupport::runBinary(VQT_BINARY, {"fix", "--no-backup"}, dir.path().string());
  EXPECT_EQ(fix.exitStatus, 0) << fix.output;
  EXPECT_EQ(readFile(dir.path() / "vorquote.vqt"), crlfFile({kSignature, "NOCLS", "14", "1", "One", "@"}));
  // No upper-case twin is created beside it.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "VORQUOTE.VQT"));
}

// Each name below holds a valid file that VORLIX would not open by that name, so check warns but
// still exits 0.
TEST(VqtNames, CheckWarnsWhenVorlixCannotOpenTheFileByThatName) {
  const testsupport::TempDir dir = testsupport::TempDir::shortNamed();
  const std::string bytes = crlfFile({kSignature, "NOCLS", "14", "1", "One", "@"});
  std::filesystem::create_directories(dir.path() / ".hidden");
  std::ofstream(dir.path() / ".hidden/VORQUOTE.VQT", std::ios::binary) << bytes;
  std::ofstream(dir.path() / "my.vqt", std::ios::binary) << bytes;
  // A copy beside VORQUOTE.VQT: VORLIX reads the other file, however alike
  // the two are today.
  std::filesystem::create_directories(dir.path() / "two");
  std::ofstream(dir.path() / "two/VORQUOTE.VQT", std::ios::binary) << bytes;
  std::ofstream(dir.path() / "two/copy.vqt", std::ios::binary) << bytes;
  // Error 64 for a path through a hidden directory, and 53 for a name other than VORQUOTE.VQT. A
  // third form applies when a VORQUOTE.VQT beside the file would be read instead.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {".hidden", ".hidden/VORQUOTE.VQT:1:0: warning: VORLIX cannot open this file by that name (it reports error 64 \"Bad file name\")\n"},
      {"my.vqt", "my.vqt:1:0: warning: VORLIX cannot open this file by that name (it reports error 53 \"File not found\")\n"},
      {"two/copy.vqt", "two/copy.vqt:1:0: warning: VORLIX cannot open this file by that name (it reads another file)\n"},
  };
  for (const auto& [path, warning] : cases) {
    const testsupport::BinaryResult check = testsupport::runBinary(VQT_BINARY, {"check", path}, dir.path().string());
    EXPECT_EQ(check.exitStatus, 0) << path;
    EXPECT_EQ(check.output, warning + "  name the file VORQUOTE.VQT in a directory VORLIX can reach (8.3 names, no hidden directories)\n" +
                                "1 verse, line 4 says 1: 1 warning\n")
        << path;
  }
  // Another name of the same file (a hard link) is the file VORLIX reads.
  std::filesystem::create_hard_link(dir.path() / "two/VORQUOTE.VQT", dir.path() / "two/link.vqt");
  // Checked with --strict: the hard link names the same file as two/VORQUOTE.VQT, so no warning
  // arises and the status stays 0.
  const testsupport::BinaryResult linked = testsupport::runBinary(VQT_BINARY, {"check", "--strict", "two/link.vqt"}, dir.path().string());
  EXPECT_EQ(linked.exitStatus, 0) << linked.output;
  EXPECT_EQ(linked.output, "1 verse, line 4 says 1: ok\n");
  // Without a path, check looks for VORQUOTE.VQT in the top directory, which holds none, so it
  // exits 2.
  const testsupport::BinaryResult fine = testsupport::runBinary(VQT_BINARY, {"check", "--strict"}, dir.path().string());
  EXPECT_EQ(fine.exitStatus, 2) << "no VORQUOTE.VQT here";
}

}  // namespace

namespace {

// One rule for every road: a refused reference is 1 whether it came on the
// command line or from -f FILE; no reference at all is a usage error, 2.
TEST(VqtExitStatus, TheSameRefusalGivesTheSameStatusOnEveryRoad) {
  testsupport::TempDir dir;
  dir.writeFile("VORQUOTE.VQT", crlfFile({kSignature, "NOCLS", "14", "1", "One", "@"}));
  // The reference file holds the same refused reference as the command line, so only the road
  // differs.
  const std::string references = dir.writeFile("refs.txt", "John 3:16:9\n").string();
  const VqtResult direct = runVqtOnHost({"add", dir.path().string(), "John 3:16:9"});
  const VqtResult fromFile = runVqtOnHost({"add", "-f", references, dir.path().string()});
  EXPECT_EQ(direct.status, 1) << direct.err;
  EXPECT_EQ(fromFile.status, 1) << fromFile.err;
  // Both roads report the refusal in the same words.
  EXPECT_EQ(direct.err, fromFile.err);
  // add with no reference at all is a usage error: status 2, with the --help hint.
  const VqtResult none = runVqtOnHost({"add", dir.path().string()});
  EXPECT_EQ(none.status, 2) << none.err;
  EXPECT_NE(none.err.find("try 'vqt --help'"), std::string::npos) << none.err;
}

}  // namespace
