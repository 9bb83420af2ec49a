// VORLIX from its start to the verse file's accepted header: the path, the
// header checks and their messages, and the errors the handler explains or
// passes on, as the exact bytes of a redirected output.
#include <gtest/gtest.h>


#include "test_text.h"
#include "versecore/host/hosted_program.h"
#include "vorlix_harness.h"
#include "vorlix_path.h"

namespace {

using namespace vorlixtest;
using testsupport::maskAddress;
using vorlix::kBadColorMessage;
using vorlix::kBadCountMessage;
using vorlix::kBadFileNameMessage;
using vorlix::kBadSignatureMessage;
using vorlix::kEndWhileSkippingMessage;
using vorlix::kFileNotFoundMessage;
using vorlix::kInputPastEndMessage;
using vorlix::kOverflowMessage;
using vorlix::kPathNotFoundMessage;

// A std::string copy of the signature line, so it can be concatenated and cut with substr.
const std::string kSignature(versecore::kSignatureLine);
// The output of a successful run whose chosen verse is "Verse 1": the banner bytes, then that
// line.
const std::string kVerseOne = bannerBytes() + "Verse 1\r\n";

struct HeaderCase {
  const char* name;
  std::string file;
  std::string expected;
};

TEST(VorlixHeader, EachHeaderLineIsCheckedWithItsMessage) {
  const std::vector<std::string> one = numberedVerses(1);
  // The signature must match byte for byte, case included; colours from 0 to 31 pass, while -1 and
  // 32 get the colour message; "14 yellow" gets the count message; counts below 1 and an empty
  // count are refused, but an empty colour reads as 0; 32767 passes and 32768 overflows, the
  // signed 16-bit bound; overflow and early-end messages are preceded by an extra CR LF.
  const std::vector<HeaderCase> cases = {
      {"valid", header("NOCLS", "14", "1") + "Verse 1\r\n@\r\n", kVerseOne},
      {"signature with a trailing blank", verseFile({kSignature + " ", "NOCLS", "14", "1"}, one),
       linesOf(kBadSignatureMessage)},
      {"signature with one letter's case changed",
       verseFile({"vORQUOTE.VQT" + kSignature.substr(12), "NOCLS", "14", "1"}, one), linesOf(kBadSignatureMessage)},
      {"colour -1", header("NOCLS", "-1", "1"), linesOf(kBadColorMessage)},
      {"colour 0", header("NOCLS", "0", "1") + "Verse 1\r\n@\r\n", kVerseOne},
      {"colour 31", header("NOCLS", "31", "1") + "Verse 1\r\n@\r\n", kVerseOne},
      {"colour 32", header("NOCLS", "32", "1"), linesOf(kBadColorMessage)},
      {"colour 40000", header("NOCLS", "40000", "1"), "\r\n" + linesOf(kOverflowMessage)},
      {"colour followed by a word", header("NOCLS", "14 yellow", "1"), linesOf(kBadCountMessage)},
      {"count 0", header("NOCLS", "14", "0"), linesOf(kBadCountMessage)},
      {"count -5", header("NOCLS", "14", "-5"), linesOf(kBadCountMessage)},
      {"count 1", header("NOCLS", "14", "1") + "Verse 1\r\n@\r\n", kVerseOne},
      {"count 32767 with too few verses", header("NOCLS", "14", "32767") + "Verse 1\r\n@\r\n",
       linesOf(kEndWhileSkippingMessage)},
      {"count 32768", header("NOCLS", "14", "32768"), "\r\n" + linesOf(kOverflowMessage)},
      {"empty count", header("NOCLS", "14", ""), linesOf(kBadCountMessage)},
      {"empty colour reads as 0", header("NOCLS", "", "1") + "Verse 1\r\n@\r\n", kVerseOne},
      {"file ends after line 3", kSignature + "\r\nNOCLS\r\n14\r\n", "\r\n" + linesOf(kInputPastEndMessage)},
      {"empty file", "", "\r\n" + linesOf(kInputPastEndMessage)},
      {"LF line ends read as one wrong signature", kSignature + "\nNOCLS\n14\n1\nVerse 1\n@\n",
       linesOf(kBadSignatureMessage)},
  };
  for (const HeaderCase& c : cases) {
    // A fresh harness per case gives each run its own temporary directory, with the file at its
    // root.
    VorlixHarness harness;
    harness.dir().writeFile("VORQUOTE.VQT", c.file);
    EXPECT_EQ(harness.runToStream(""), c.expected) << c.name;
  }
}

TEST(VorlixHeader, ErrorsThatTheHandlerPassesOnAreReportedAtLine1000) {
  VorlixHarness harness;
  // "1.5%" is not caught by the header checks, so the error reaches the outer handler.
  harness.dir().writeFile("VORQUOTE.VQT", header("NOCLS", "1.5%", "1"));
  // maskAddress makes the varying address read as SSSS:OOOO, so the expected bytes hold from run
  // to run.
  EXPECT_EQ(maskAddress(harness.runToStream("")),
            "\r\n\r\nType mismatch in line 1000 of module VORLIX   at address SSSS:OOOO\r\n");
}

// The file lies in "Verses" with a lower-case name, so a match must ignore case; an empty tail
// looks in the root and does not find it; leading blanks, a drive, a trailing separator and
// forward slashes are accepted; a trailing blank, a wildcard, or naming the file itself give path
// not found, while "|" or an over-long name give a bad file name.
TEST(VorlixHeader, TheCommandTailNamesTheDirectory) {
  const std::string valid = header("NOCLS", "14", "1") + "Verse 1\r\n@\r\n";
  struct Case {
    const char* tail;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"", "\r\n" + linesOf(kFileNotFoundMessage)},
      {"   ", "\r\n" + linesOf(kFileNotFoundMessage)},
      {"verses", kVerseOne},
      {"  Verses\\", kVerseOne},
      {"c:\\verses", kVerseOne},
      {"C:/verses/", kVerseOne},
      {"nodir", "\r\n" + linesOf(kPathNotFoundMessage)},
      {"verses\\vorquote.vqt", "\r\n" + linesOf(kPathNotFoundMessage)},
      {"a|b", "\r\n" + linesOf(kBadFileNameMessage)},
      {"ver*", "\r\n" + linesOf(kPathNotFoundMessage)},
      {"longername.dir", "\r\n" + linesOf(kBadFileNameMessage)},
      {"verses ", "\r\n" + linesOf(kPathNotFoundMessage)},
  };
  for (const Case& c : cases) {
    VorlixHarness harness;
    harness.dir().writeFile("Verses/vorquote.vqt", valid);
    EXPECT_EQ(harness.runToStream(c.tail), c.expected) << "tail [" << c.tail << "]";
  }
}

TEST(VorlixHeader, CommandTailIsTakenAsTheProgramSeesIt) {
  struct Case {
    const char* tail;
    const char* taken;
    const char* path;
  };
  const std::vector<Case> cases = {
      {"", "", "VORQUOTE.VQT"},
      {"  c:\\verses", "C:\\VERSES", "C:\\VERSES\\VORQUOTE.VQT"},
      {"C:\\VERSES\\", "C:\\VERSES\\", "C:\\VERSES\\VORQUOTE.VQT"},
      {"C:", "C:", "C:\\VORQUOTE.VQT"},
      {"C:\\MY VERSES", "C:\\MY VERSES", "C:\\MY VERSES\\VORQUOTE.VQT"},
      {"C:\\VERSES ", "C:\\VERSES ", "C:\\VERSES \\VORQUOTE.VQT"},
      {"d:/verses/", "D:/VERSES/", "D:/VERSES/\\VORQUOTE.VQT"},
      {"\tx\xE9y", "\tX\xE9Y", "\tX\xE9Y\\VORQUOTE.VQT"},
      {"abc\rdef", "ABC", "ABC\\VORQUOTE.VQT"},
  };
  // takeCommandTail drops leading blanks but not a tab, upper-cases ASCII letters, leaves bytes
  // above 127 as they are, keeps trailing blanks and stops at a CR; composeVersePath adds a
  // backslash before VORQUOTE.VQT unless the text is empty or already ends in one, so "D:/VERSES/"
  // still gets one.
  for (const Case& c : cases) {
    const std::string taken = vorlix::takeCommandTail(c.tail);
    EXPECT_EQ(taken, c.taken);
    EXPECT_EQ(vorlix::composeVersePath(taken), c.path);
  }
  // joinArguments skips argv[0] and joins the rest with single blanks.
  const char* argv[] = {"vorlix", "my", "verses", "x"};
  EXPECT_EQ(versecore::joinArguments(4, argv), "my verses x");
}

// Only "CLS" in upper case at the very start of line two clears, whatever follows; "cls", " CLS"
// and "CL" do not; colour 40 then stops the run with the colour message.
TEST(VorlixHeader, ClsAtTheStartOfLineTwoClearsTheScreen) {
  struct Case {
    const char* screenOption;
    bool clears;
  };
  for (const Case& c : {Case{"CLS", true}, Case{"CLSX", true}, Case{"CLS ", true}, Case{"NOCLS", false},
                        Case{"cls", false}, Case{" CLS", false}, Case{"CL", false}, Case{"", false}}) {
    VorlixHarness harness;
    harness.dir().writeFile("VORQUOTE.VQT", header(c.screenOption, "40", "1"));
    // The screen shows something before the run; the run starts at row 3.
    versecore::MemoryDisplay display(80, 25, {3, 1}, {'#', 7});
    harness.runOnDisplay(display, "");
    bool anyFill = false;
    // Any '#' left on any of the 25 rows means the screen was not cleared.
    for (int row = 1; row <= 25; ++row) anyFill = anyFill || display.rowText(row).find('#') != std::string::npos;
    EXPECT_EQ(anyFill, !c.clears) << c.screenOption;
    // The colour message comes after the clear, from the top left when cleared.
    const std::string firstRow = display.rowText(c.clears ? 1 : 3);
    // Only the start of the row is compared with the first line of the colour message.
    EXPECT_EQ(firstRow.substr(0, kBadColorMessage[0].size()), kBadColorMessage[0]) << c.screenOption;
  }
}

}  // namespace
