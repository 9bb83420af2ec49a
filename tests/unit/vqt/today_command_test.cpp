// vqt today: the verse of the day read from a verse file as VORLIX reads
// it, among the verses VORLIX can show; the same output all day long.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "host/local_day_clock.h"
#include "temp_dir.h"
#include "verse_of_the_day.h"
#include "vorlix_texts.h"
#include "vqt_test_support.h"
#include "zone_scope.h"

namespace {

using namespace vqttest;

// Runs vqt with "today" ahead of the given arguments, real files through PosixFileHost and a
// FakeVerseSource given nothing; the clock and screen pointers are passed on unchanged.
VqtResult runToday(const std::vector<std::string>& arguments, const vqt::DayClock* clock = nullptr,
                   std::string* screen = nullptr) {
  vqt::PosixFileHost files;
  testsupport::FakeVerseSource none;
  std::vector<std::string> all{"today"};
  all.insert(all.end(), arguments.begin(), arguments.end());
  return runVqtWith(all, files, none, screen, clock);
}

// A file of `count` one-line verses "Verse k", declaring `declared`.
std::string numberedFile(int count, int declared) {
  std::vector<std::string> lines{kSignature, "NOCLS", "14", std::to_string(declared)};
  for (int k = 1; k <= count; ++k) {
    lines.push_back("Verse " + std::to_string(k));
    lines.emplace_back("@");
  }
  return crlfFile(lines);
}

TEST(VqtToday, PrintsTheDaysVerseWithItsReferenceAsPlainLines) {
  testsupport::TempDir dir;
  dir.writeFile("VORQUOTE.VQT", crlfFile({kSignature, "CLS", "30", "2", "The LORD is my shepherd; I shall not want.",
                                          "  -- Psalms 23:1", "@", "Jesus wept.", "  -- John 11:35", "@"}));
  // The day is fixed and the expected verse is worked out with verseOfTheDay over the same two
  // verses, so the test holds whichever one that date picks.
  const FixedDayClock day({2026, 12, 13});
  const VqtResult result = runToday({dir.path().string()}, &day);
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  const int number = vqt::verseOfTheDay({2026, 12, 13}, 2).number;
  EXPECT_EQ(result.out, number == 1 ? "The LORD is my shepherd; I shall not want.\n  -- Psalms 23:1\n"
                                    : "Jesus wept.\n  -- John 11:35\n");
}

TEST(VqtToday, JsonNamesTheDateTheVerseAndTheCount) {
  testsupport::TempDir dir;
  // Byte 0x82 and byte 7 must come out as UTF-8 "é" and "•", and the quote and backslash must be
  // escaped.
  dir.writeFile("VORQUOTE.VQT", crlfFile({kSignature, "NOCLS", "14", "1", "Say \"yes\"\\no\x82", "\x07", "@"}));
  const VqtResult result = runToday({"--json", "--date", "1999-12-31", dir.path().string()});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "{\"date\": \"1999-12-31\", \"number\": 1, \"of\": 1, \"text\": [\"Say \\\"yes\\\"\\\\no\xc3\xa9\", "
                        "\"\xe2\x80\xa2\"]}\n");
}

// N is the count of verses VORLIX can show: line 4's count, or the verses
// the file holds when it holds fewer (a last verse without its @ is not one).
TEST(VqtToday, ChoosesAmongTheVersesVorlixCanShow) {
  const std::vector<std::tuple<std::string, int>> cases = {
      {numberedFile(5, 5), 5},
      {numberedFile(5, 3), 3},
      {numberedFile(3, 9), 3},
      {numberedFile(3, 9) + "Unfinished\r\n", 3},
  };
  for (const auto& [bytes, showable] : cases) {
    testsupport::TempDir dir;
    dir.writeFile("VORQUOTE.VQT", bytes);
    for (const char* date : {"2026-12-13", "2026-12-14", "2026-12-15"}) {
      const VqtResult result = runToday({"--json", "--date", date, dir.path().string()});
      ASSERT_EQ(result.status, 0) << result.err;
      const int number = vqt::verseOfTheDay(*vqt::parseIsoDate(date), showable).number;
      EXPECT_EQ(result.out, "{\"date\": \"" + std::string(date) + "\", \"number\": " + std::to_string(number) +
                                ", \"of\": " + std::to_string(showable) + ", \"text\": [\"Verse " +
                                std::to_string(number) + "\"]}\n");
    }
  }
}

// Day by day through 2025 and 2026, as a user would run it: within each
// cycle of N days every verse's text comes once.
TEST(VqtToday, EveryVerseOncePerCycleOverTwoYears) {
  for (const int count : {3, 10, 365}) {
    testsupport::TempDir dir;
    dir.writeFile("VORQUOTE.VQT", numberedFile(count, count));
    // Days are grouped into cycles by d / count on days since 2000; shown keeps each cycle's
    // outputs, days how many days it got.
    std::map<std::int64_t, std::set<std::string>> shown;
    std::map<std::int64_t, int> days;
    for (std::int64_t d = vqt::daysSince2000({2025, 1, 1}); d <= vqt::daysSince2000({2026, 12, 31}); ++d) {
      const VqtResult result = runToday({"--date", vqt::isoDate(vqt::dateAfter2000(d)), dir.path().string()});
      ASSERT_EQ(result.status, 0) << result.err;
      ASSERT_TRUE(result.out.starts_with("Verse ")) << result.out;
      // insert returns false when that output was already seen in the cycle; with count 3, days
      // 3c, 3c+1 and 3c+2 must show three different verses.
      EXPECT_TRUE(shown[d / count].insert(result.out).second) << count << ": " << result.out << " twice";
      ++days[d / count];
    }
    // Cycles at the ends of the range can be cut short, so only whole ones must show every verse;
    // 730 days always hold one whole cycle of 365, since at worst 364 days come before it and 1
    // after.
    int whole = 0;
    for (const auto& [cycle, n] : days) {
      if (n != count) continue;
      ++whole;
      EXPECT_EQ(shown[cycle].size(), static_cast<std::size_t>(count));
    }
    EXPECT_GE(whole, 1);
  }
}

TEST(VqtToday, SameOutputAtEveryTimeOfOneLocalDay) {
  testsupport::TempDir dir;
  dir.writeFile("VORQUOTE.VQT", numberedFile(365, 365));
  // 2024-03-10 in New York: 23 hours, from 05:00 UTC to 04:00 UTC next day.
  const ZoneScope zone("EST5EDT,M3.2.0,M11.1.0");
  const std::time_t start = 1710028800 + 5 * 3600;
  const std::time_t end = 1710115200 + 4 * 3600;
  std::time_t now = start;
  // The clock reads now through a reference, so setting now between runs moves the time.
  const vqt::LocalDayClock clock([&now] { return now; });
  const std::string expected = runToday({"--json", "--date", "2024-03-10", dir.path().string()}).out;
  ASSERT_NE(expected, "");
  // Steps of 997 seconds sample the 23-hour day 84 times at shifting minutes and seconds; then the
  // day's last second and the next day's first are checked exactly.
  for (now = start; now < end; now += 997) EXPECT_EQ(runToday({"--json", dir.path().string()}, &clock).out, expected) << now;
  now = end - 1;
  EXPECT_EQ(runToday({"--json", dir.path().string()}, &clock).out, expected);
  now = end;
  EXPECT_EQ(runToday({"--json", dir.path().string()}, &clock).out,
            runToday({"--json", "--date", "2024-03-11", dir.path().string()}).out);
}

TEST(VqtToday, ScreenShowsTheVerseAsVorlixDoes) {
  testsupport::TempDir dir;
  dir.writeFile("VORQUOTE.VQT", numberedFile(1, 1));
  std::string screen;
  const VqtResult result = runToday({"--screen", dir.path().string()}, nullptr, &screen);
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "");
  // The screen gets the banner title, both notice lines, two empty lines and the verse, all ended
  // by CR LF, while stdout stays empty.
  EXPECT_EQ(screen, std::string(vorlix::kBannerTitle) + std::string(vorlix::kBannerNotice[0]) + "\r\n" +
                        std::string(vorlix::kBannerNotice[1]) + "\r\n\r\n\r\nVerse 1\r\n");
}

TEST(VqtToday, RefusesWhatItCannotShow) {
  testsupport::TempDir dir;
  dir.writeFile("good/VORQUOTE.VQT", numberedFile(2, 2));
  dir.writeFile("none/VORQUOTE.VQT", numberedFile(0, 4) + "No @ after this\r\n");
  dir.writeFile("bad/VORQUOTE.VQT", crlfFile({kSignature, "NOCLS", "40", "1", "x", "@"}));
  const std::string good = (dir.path() / "good").string();
  const std::string none = (dir.path() / "none").string();
  const std::string bad = (dir.path() / "bad").string();
  const std::vector<std::tuple<std::vector<std::string>, int, std::string>> cases = {
      {{"--date", "2026-02-29", good}, 2, "vqt: --date wants a day as YYYY-MM-DD, not '2026-02-29'\n"},
      {{"--date", "13/12/2026", good}, 2, "vqt: --date wants a day as YYYY-MM-DD, not '13/12/2026'\n"},
      {{"--json", "--screen", good}, 2, "vqt: --json and --screen do not go together; try 'vqt help today'\n"},
      {{good, good}, 2, "vqt: too many arguments for today; try 'vqt --help'\n"},
      {{none}, 1, "vqt: " + none + "/VORQUOTE.VQT holds no verse VORLIX can show; see 'vqt check'\n"},
      {{bad}, 1, "vqt: " + bad + "/VORQUOTE.VQT: VORLIX refuses its header; see 'vqt check'\n"},
      {{(dir.path() / "missing" / "VORQUOTE.VQT").string()}, 2,
       "vqt: " + (dir.path() / "missing" / "VORQUOTE.VQT").string() + ": No such file or directory\n"},
  };
  for (const auto& [arguments, status, error] : cases) {
    const VqtResult result = runToday(arguments);
    EXPECT_EQ(result.status, status) << ::testing::PrintToString(arguments);
    EXPECT_EQ(result.err, error);
    EXPECT_EQ(result.out, "");
  }
}

}  // namespace
