// fix and add on headers that are not signature, screen option, colour and
// count on four lines: nothing is written, the file, its directory and its
// backup stay as they were, and the reason names the line.
#include <gtest/gtest.h>

#include <filesystem>

#include "vqt_test_support.h"

namespace {

using namespace vqttest;

// One malformed header and the message part it must produce. fixReason "-" means fix repairs the
// file and only add is run; empty means fix reports the same reason as add.
struct HeaderCase {
  const char* name;
  std::string bytes;
  std::string reason;     // a piece of the message that names the line
  std::string fixReason = {};  // when fix, which first makes every line end CR LF, sees another line
};

std::vector<HeaderCase> malformedHeaders() {
  const std::vector<std::string> verses = {"First verse, first line", "First verse, second line", "@", "Second verse", "@"};
  const auto file = [&](std::vector<std::string> header) {
    header.insert(header.end(), verses.begin(), verses.end());
    return crlfFile(header);
  };
  return {
      {"line 2 missing", file({kSignature, "14", "2"}), "line 4 should hold the verse count, a plain number, but begins with \"First\""},
      {"signature missing", file({"NOCLS", "14", "2"}), "line 4 should hold the verse count"},
      {"colour and count share line 3", file({kSignature, "NOCLS", "14 2"}), "line 3 holds more than the colour"},
      {"count and a word share line 4", file({kSignature, "NOCLS", "14", "2 verses"}), "line 4 holds more than the verse count"},
      {"a blank line 3", file({kSignature, "NOCLS", "", "14", "2"}), "line 3 is blank where the colour"},
      {"an extra line 2", file({kSignature, "NOCLS", "NOCLS", "14", "2"}), "line 3 should hold the colour (0 to 31), a plain number, but begins with \"NOCLS\""},
      {"a header of three lines", crlfFile({kSignature, "NOCLS", "14"}), "the file ends before line 4"},
      // With CR LF after the LF, line 3 is blank once every line ends in CR LF.
      {"LF inside line 2", kSignature + "\r\nNOCLS\n\r\n14\r\n2\r\n" + crlfFile(verses), "line 2 holds more than the screen option",
       "line 3 is blank where the colour"},
      // fix makes CR CR LF one line end, and the header is then whole.
      {"CR CR LF after line 1, add", kSignature + "\r\r\nNOCLS\r\n14\r\n2\r\n" + crlfFile(verses),
       "line 1 holds more than the signature", "-"},
  };
}

// Each case runs under both fix and add --force, and add also gets a reference. The older backup
// must be neither overwritten nor removed, and the directory listing shows that no other file
// appears.
TEST(VqtHeaderShape, FixAndAddRefuseAndWriteNothing) {
  testsupport::FakeVerseSource bible = fakeKjv();
  for (const HeaderCase& c : malformedHeaders()) {
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"fix"}, std::vector<std::string>{"add", "--force"}}) {
      testsupport::TempDir dir;
      dir.writeFile("VORQUOTE.VQT", c.bytes);
      dir.writeFile("VORQUOTE.BAK", "an older backup");
      std::vector<std::string> arguments = command;
      arguments.push_back(dir.path().string());
      if (command.front() == "add") arguments.push_back("John 11:35");
      const bool fix = command.front() == "fix";
      // Skipping comes after the arguments are built but before anything runs, since fix would
      // repair that case.
      if (fix && c.fixReason == "-") continue;
      const VqtResult result = runVqtOnHost(arguments, &bible);
      SCOPED_TRACE(std::string(c.name) + ", " + command.front());
      EXPECT_EQ(result.status, 1) << result.err;
      EXPECT_NE(result.err.find(fix && !c.fixReason.empty() ? c.fixReason : c.reason), std::string::npos) << result.err;
      EXPECT_NE(result.err.find("nothing written"), std::string::npos) << result.err;
      EXPECT_EQ(readFile(dir.path() / "VORQUOTE.VQT"), c.bytes);
      EXPECT_EQ(readFile(dir.path() / "VORQUOTE.BAK"), "an older backup");
      EXPECT_EQ(entriesOf(dir.path()), (std::vector<std::string>{"VORQUOTE.BAK", "VORQUOTE.VQT"}));
    }
  }
}

// The count line and the number of verses are set apart, so a file can claim more or fewer verses
// than it holds.
std::string versesFile(int count, int verses) {
  std::string file = crlfFile({kSignature, "NOCLS", "14", std::to_string(count)});
  for (int k = 0; k < verses; ++k) file += "V\r\n@\r\n";
  return file;
}

TEST(VqtCountLimit, AddRefusesToGoBeyond32767) {
  testsupport::TempDir dir;
  // The file is already at the limit, so one added verse would make 32768.
  const std::string before = versesFile(32767, 32767);
  dir.writeFile("VORQUOTE.VQT", before);
  testsupport::FakeVerseSource bible = fakeKjv();
  const VqtResult result = runVqtOnHost({"add", dir.path().string(), "John 11:35"}, &bible);
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("would hold 32768 verses"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("split the file"), std::string::npos) << result.err;
  EXPECT_EQ(readFile(dir.path() / "VORQUOTE.VQT"), before);
}

TEST(VqtCountLimit, FixNeverWritesACountAbove32767AndCheckSaysSplit) {
  testsupport::TempDir dir;
  const std::string working = versesFile(32767, 32800);
  dir.writeFile("VORQUOTE.VQT", working);
  const VqtResult checked = runVqtOnHost({"check", dir.path().string()});
  EXPECT_NE(checked.out.find("split the file"), std::string::npos) << checked.out;
  // check advises splitting, never fix, because no count fix may write would be right.
  EXPECT_EQ(checked.out.find("vqt fix"), std::string::npos) << checked.out;
  const VqtResult fixed = runVqtOnHost({"fix", dir.path().string()});
  EXPECT_EQ(readFile(dir.path() / "VORQUOTE.VQT"), working) << fixed.out << fixed.err;

  // A count of 100 for 32800 verses is raised only to 32767; the verses stay as they were.
  dir.writeFile("VORQUOTE.VQT", versesFile(100, 32800));
  runVqtOnHost({"fix", dir.path().string()});
  EXPECT_EQ(readFile(dir.path() / "VORQUOTE.VQT"), versesFile(32767, 32800));
}

}  // namespace
