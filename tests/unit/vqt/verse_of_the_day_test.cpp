// The verse of the day: the calendar count it runs on, the generator and
// the permutation it draws, and the local date the host clock gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "civil_date.h"
#include "host/local_day_clock.h"
#include "split_mix64.h"
#include "verse_of_the_day.h"
#include "zone_scope.h"

namespace {

using vqt::CivilDate;

TEST(CivilDate, ParsesOnlyDaysThatExistWrittenAsYyyyMmDd) {
  const std::vector<std::pair<std::string, std::optional<CivilDate>>> cases = {
      {"2026-12-13", CivilDate{2026, 12, 13}}, {"2024-02-29", CivilDate{2024, 2, 29}},
      {"2000-02-29", CivilDate{2000, 2, 29}},  {"0001-01-01", CivilDate{1, 1, 1}},
      {"9999-12-31", CivilDate{9999, 12, 31}}, {"2023-02-29", std::nullopt},
      {"1900-02-29", std::nullopt},            {"2026-13-01", std::nullopt},
      {"2026-00-10", std::nullopt},            {"2026-04-31", std::nullopt},
      {"0000-01-01", std::nullopt},            {"2026-1-13", std::nullopt},
      {"2026/12/13", std::nullopt},            {"2026-12-13 ", std::nullopt},
      {"+026-12-13", std::nullopt},            {"", std::nullopt},
      {"today", std::nullopt},                 {"20261213", std::nullopt},
  };
  for (const auto& [text, date] : cases) EXPECT_EQ(vqt::parseIsoDate(text), date) << text;
}

TEST(CivilDate, CountsDaysFrom2000AndBack) {
  const std::vector<std::pair<CivilDate, std::int64_t>> cases = {
      {{2000, 1, 1}, 0},     {{2000, 3, 1}, 60},      {{2001, 1, 1}, 366},  {{1999, 12, 31}, -1},
      {{2026, 12, 13}, 9843}, {{1970, 1, 1}, -10957}, {{2100, 3, 1}, 36584},
  };
  for (const auto& [date, days] : cases) {
    EXPECT_EQ(vqt::daysSince2000(date), days) << vqt::isoDate(date);
    EXPECT_EQ(vqt::dateAfter2000(days), date) << days;
  }
  EXPECT_EQ(vqt::isoDate({987, 3, 4}), "0987-03-04");
}

TEST(SplitMix64, GivesThePublishedSequenceForSeedZero) {
  vqt::SplitMix64 rng(0);
  for (const std::uint64_t expected : {0xe220a8397b1dcdafu, 0x6e789e6aa1b965f4u, 0x06c45d188009454fu,
                                        0xf88bb8a8724c81ecu, 0x1b39896a51a8749bu}) {
    EXPECT_EQ(rng.next(), expected);
  }
}

TEST(SplitMix64, BelowStaysInRangeAndReachesEveryValue) {
  vqt::SplitMix64 rng(42);
  for (const std::uint64_t bound : {1u, 2u, 3u, 7u, 10u}) {
    std::set<std::uint64_t> seen;
    for (int k = 0; k < 200; ++k) {
      const std::uint64_t x = rng.below(bound);
      ASSERT_LT(x, bound);
      seen.insert(x);
    }
    EXPECT_EQ(seen.size(), bound) << bound;
  }
  // Seed 0's first draw, 0xe220a8397b1dcdaf, is at least 2^64 mod 10 (6):
  // taken, and its remainder by 10 is the answer.
  vqt::SplitMix64 zero(0);
  EXPECT_EQ(zero.below(10), 0xe220a8397b1dcdafu % 10);
}

TEST(VersePermutation, HoldsEveryVerseOnceAndDependsOnCycleAndCount) {
  for (const int count : {1, 2, 3, 365, 32767}) {
    std::vector<int> permutation = vqt::versePermutation(5, count);
    ASSERT_EQ(permutation.size(), static_cast<std::size_t>(count));
    std::sort(permutation.begin(), permutation.end());
    for (int k = 0; k < count; ++k) ASSERT_EQ(permutation[static_cast<std::size_t>(k)], k + 1) << count;
  }
  EXPECT_NE(vqt::versePermutation(0, 365), vqt::versePermutation(1, 365));
  EXPECT_NE(vqt::versePermutation(-1, 365), vqt::versePermutation(0, 365));
  EXPECT_EQ(vqt::versePermutation(7, 365), vqt::versePermutation(7, 365));
  // The first draw of cycle 0 for N = 2: seed 2, j = next() mod 2 decides
  // whether the two verses swap.
  vqt::SplitMix64 rng(2);
  const bool swapped = rng.below(2) == 0;
  EXPECT_EQ(vqt::versePermutation(0, 2), swapped ? std::vector<int>({2, 1}) : std::vector<int>({1, 2}));
}

// Two whole years, day by day: within a cycle of N days every verse comes
// once; the verse is entry d mod N of its cycle's permutation.
TEST(VerseOfTheDay, ShowsEveryVerseOncePerCycleOverTwoYears) {
  const CivilDate first{2025, 1, 1};
  const std::int64_t firstDay = vqt::daysSince2000(first);
  const std::int64_t lastDay = vqt::daysSince2000({2026, 12, 31});
  for (const int count : {1, 2, 7, 30, 365, 366, 1000}) {
    std::map<std::int64_t, std::set<int>> shownInCycle;
    std::map<std::int64_t, int> daysInCycle;
    for (std::int64_t d = firstDay; d <= lastDay; ++d) {
      const vqt::DayVerse verse = vqt::verseOfTheDay(vqt::dateAfter2000(d), count);
      ASSERT_EQ(verse.of, count);
      ASSERT_GE(verse.number, 1);
      ASSERT_LE(verse.number, count);
      const std::int64_t cycle = d / count;
      EXPECT_TRUE(shownInCycle[cycle].insert(verse.number).second) << "N " << count << ": verse " << verse.number
                                                                   << " twice in cycle " << cycle;
      ++daysInCycle[cycle];
      EXPECT_EQ(verse.number, vqt::versePermutation(cycle, count)[static_cast<std::size_t>(d % count)]);
    }
    int wholeCycles = 0;
    for (const auto& [cycle, days] : daysInCycle) {
      if (days == count) {
        ++wholeCycles;
        EXPECT_EQ(shownInCycle[cycle].size(), static_cast<std::size_t>(count));
      }
    }
    if (count <= 365) {
      EXPECT_GE(wholeCycles, 1) << count;
    }
  }
}

TEST(VerseOfTheDay, DaysBefore2000FormCyclesToo) {
  // N = 7: 1999-12-26 (day -6) to 2000-01-01 (day 0) is not one cycle; the
  // cycle of day -1 runs from day -7 to day -1.
  std::set<int> shown;
  for (std::int64_t d = -7; d <= -1; ++d) shown.insert(vqt::verseOfTheDay(vqt::dateAfter2000(d), 7).number);
  EXPECT_EQ(shown.size(), 7u);
  EXPECT_EQ(vqt::verseOfTheDay({1999, 12, 31}, 7).number, vqt::versePermutation(-1, 7)[6]);
}

TEST(LocalDayClock, OneLocalDayIsOneDateFromItsFirstSecondToItsLast) {
  struct Case {
    const char* zone;
    std::time_t start;  // the day's first second, in UTC seconds
    std::time_t end;    // the next day's first second
    CivilDate date;
  };
  const Case cases[] = {
      {"UTC0", 1710028800, 1710115200, {2024, 3, 10}},                        // 2024-03-10T00:00Z
      {"XST-14", 1710028800 - 14 * 3600, 1710115200 - 14 * 3600, {2024, 3, 10}},  // UTC+14
      {"YST+12", 1710028800 + 12 * 3600, 1710115200 + 12 * 3600, {2024, 3, 10}},  // UTC-12
      // The day the clocks go forward in New York has 23 hours: 05:00Z to 04:00Z.
      {"EST5EDT,M3.2.0,M11.1.0", 1710028800 + 5 * 3600, 1710115200 + 4 * 3600, {2024, 3, 10}},
      // ... and the day they go back 25 hours: 2024-11-03, 04:00Z to 05:00Z next day.
      {"EST5EDT,M3.2.0,M11.1.0", 1730592000 + 4 * 3600, 1730678400 + 5 * 3600, {2024, 11, 3}},
  };
  for (const Case& c : cases) {
    const vqttest::ZoneScope zone(c.zone);
    for (std::time_t t = c.start; t < c.end; t += 601) EXPECT_EQ(vqt::localDateAt(t), c.date) << c.zone << " " << t;
    EXPECT_EQ(vqt::localDateAt(c.end - 1), c.date) << c.zone;
    EXPECT_NE(vqt::localDateAt(c.start - 1), c.date) << c.zone;
    EXPECT_NE(vqt::localDateAt(c.end), c.date) << c.zone;
  }
}

}  // namespace
