// VORLIX's verse pick and display: which verse a time of day shows, the
// banner and verse colours, and the two ends of a file that is too short.
#include <gtest/gtest.h>

#include "vorlix_harness.h"

namespace {

using namespace vorlixtest;

// One run at a fixed time of day, on a file at the directory's root with an empty tail, returning
// the output bytes.
std::string run(versecore::TimeOfDay time, const std::string& file) {
  VorlixHarness harness(time);
  harness.dir().writeFile("VORQUOTE.VQT", file);
  return harness.runToStream("");
}

TEST(VorlixPick, TheTimeOfDayDecidesTheVerse) {
  const std::string file = verseFile({std::string(versecore::kSignatureLine), "NOCLS", "14", "365"}, numberedVerses(365));
  // The output is the banner, then the chosen verse's line, without its "@" terminator.
  EXPECT_EQ(run(kNoon, file), bannerBytes() + "Verse 201\r\n");
  EXPECT_EQ(run(kMidnight, file), bannerBytes() + "Verse 279\r\n");
}

TEST(VorlixPick, ShortFilesEndWithTheirMessages) {
  // At midnight, with 365 declared, the pick is verse 279.
  const std::vector<std::string> header = {std::string(versecore::kSignatureLine), "NOCLS", "14", "365"};
  struct Case {
    const char* name;
    std::string file;
    std::string expected;
  };
  // With 278 verses, the trailing text stands where verse 279 starts, so it is shown before the
  // message; with 277, the end comes while skipping, before any banner; an unterminated last verse
  // is shown with CR LF added to its final line, then the message.
  const std::vector<Case> cases = {
      {"one past the last verse", verseFile(header, numberedVerses(278), "Trailing text\r\n"),
       bannerBytes() + "Trailing text\r\n" + linesOf(vorlix::kEndWhileShowingMessage)},
      {"further past the last verse", verseFile(header, numberedVerses(277), "Trailing text\r\n"),
       linesOf(vorlix::kEndWhileSkippingMessage)},
      {"chosen verse without its terminator", verseFile(header, numberedVerses(278), "Last\r\nverse"),
       bannerBytes() + "Last\r\nverse\r\n" + linesOf(vorlix::kEndWhileShowingMessage)},
  };
  for (const Case& c : cases) EXPECT_EQ(run(kMidnight, c.file), c.expected) << c.name;
}

TEST(VorlixPick, VerseLinesAreShownAsTheyAreAndTerminatorsAreNot) {
  // Declared count 1 always shows verse 1.
  const std::string file = std::string(versecore::kSignatureLine) +
                           "\r\nNOCLS\r\n14\r\n1\r\n  Leading blanks  \r\n\r\n @ not an end\r\n@ end with a remark\r\nNext\r\n@\r\n";
  EXPECT_EQ(run(kNoon, file), bannerBytes() + "  Leading blanks  \r\n\r\n @ not an end\r\n");
  // "@@" also ends the verse at once, so the empty verse leaves only the banner.
  const std::string empty = std::string(versecore::kSignatureLine) + "\r\nNOCLS\r\n14\r\n1\r\n@@\r\n";
  EXPECT_EQ(run(kNoon, empty), bannerBytes());
}

TEST(VorlixPick, BannerIsBrightWhiteAndTheVerseInTheFilesColour) {
  // Colours up to 15 give the same attribute, while colour 30 must give 0x80 + 14 (142).
  for (const auto& [color, attribute] : std::vector<std::pair<std::string, int>>{{"14", 14}, {"1", 1}, {"4", 4}, {"30", 0x80 + 14}}) {
    VorlixHarness harness;
    harness.dir().writeFile("VORQUOTE.VQT",
                            verseFile({std::string(versecore::kSignatureLine), "CLS", color, "1"}, {"Verse one"}));
    // CLS clears the screen, so output starts at row 1: two banner rows, two blank rows, then the
    // verse on row 5.
    versecore::MemoryDisplay display(80, 25, {25, 1});
    harness.runOnDisplay(display, "");
    EXPECT_EQ(display.trimmedRowText(1), vorlix::bannerLines()[0]);
    EXPECT_EQ(display.cell({1, 1}).attribute, 15);
    EXPECT_EQ(display.cell({2, 1}).attribute, 15);
    EXPECT_EQ(display.trimmedRowText(5), "Verse one");
    EXPECT_EQ(display.cell({5, 1}).attribute, attribute) << color;
    // After each run the display must report being handed back.
    EXPECT_TRUE(display.handedBack());
  }
}

}  // namespace
