// The verse of the day: which of a file's N showable verses a given day
// shows. The same all day, and over N days in a row (a cycle) every verse
// once. Fixed so that every build shows the same verse (vqt.1 writes it out):
//
//   d = days from 2000-01-01 to the day (negative before it)
//   c = floor(d / N), p = d - c * N               (cycle and position, 0 <= p < N)
//   seed = c * 65536 + N, as an unsigned 64-bit number (two's complement when negative)
//   rng = SplitMix64(seed)                        (see split_mix64.h)
//   a = [1, 2, ..., N]
//   for i = N - 1 down to 1: j = rng.below(i + 1); swap a[i] and a[j]
//   the verse is a[p]                              (entries counted from 0)
#pragma once

#include <cstdint>
#include <vector>

#include "civil_date.h"

namespace vqt {

// The permutation of 1..count for cycle `cycle`. `count` must be at least 1.
std::vector<int> versePermutation(std::int64_t cycle, int count);

struct DayVerse {
  int number = 0;  // 1 to `of`
  int of = 0;      // the count of verses chosen among
};

// The verse shown on `day` among `count` verses (at least 1).
DayVerse verseOfTheDay(const CivilDate& day, int count);

}  // namespace vqt
