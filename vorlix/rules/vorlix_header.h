// What VORLIX accepts in the numeric lines of a verse file's header: the
// colour of line 3 from 0 to 31 (16 to 31 blink), the declared count of
// line 4 at least 1. Outside them VORLIX shows its own message and ends.
#pragma once

#include <cstdint>

namespace vorlix {

inline constexpr std::int16_t kLowestColor = 0;
inline constexpr std::int16_t kHighestColor = 31;
inline constexpr std::int16_t kLowestCount = 1;

constexpr bool isAcceptedColor(std::int16_t color) { return color >= kLowestColor && color <= kHighestColor; }
constexpr bool isAcceptedCount(std::int16_t declaredCount) { return declaredCount >= kLowestCount; }

}  // namespace vorlix
