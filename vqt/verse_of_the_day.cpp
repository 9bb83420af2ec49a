/*
 * Picks the day's verse by splitting the day count into a cycle and a position; the cycle alone
 * seeds a SplitMix64 shuffle of 1..count, so each cycle is one fixed permutation.
 */
#include "verse_of_the_day.h"

#include <numeric>
#include <utility>

#include "split_mix64.h"

namespace vqt {
namespace {

constexpr std::uint64_t kCycleFactor = 65536;

}  // namespace

std::vector<int> versePermutation(std::int64_t cycle, int count) {
  const std::uint64_t seed = static_cast<std::uint64_t>(cycle) * kCycleFactor + static_cast<std::uint64_t>(count);
  SplitMix64 rng(seed);
  std::vector<int> verses(static_cast<std::size_t>(count));
  std::iota(verses.begin(), verses.end(), 1);
  for (std::size_t i = verses.size() - 1; i >= 1; --i) {
    const std::size_t j = static_cast<std::size_t>(rng.below(i + 1));
    std::swap(verses[i], verses[j]);
  }
  return verses;
}

DayVerse verseOfTheDay(const CivilDate& day, int count) {
  const std::int64_t d = daysSince2000(day);
  std::int64_t cycle = d / count;
  // Example: d = -1 and count = 3 give cycle -1 and position 2.
  if (d % count < 0) --cycle;  // floor division for days before 2000
  const std::int64_t position = d - cycle * count;
  return {versePermutation(cycle, count)[static_cast<std::size_t>(position)], count};
}

}  // namespace vqt
