/*
 * Seeds and steps the generator behind RandomSource and converts between times, reals and 16-bit
 * integers for the run-time.
 */
#include "versecore/random_source.h"

#include <bit>
#include <cmath>

#include "versecore/ports/clock.h"
#include "versecore/run_error.h"

namespace versecore {

void RandomSource::seed(double value) {
  // Only the top 32 bits of the double count: for 1.0 (0x3FF0000000000000) hi is 0x3FF0 and mid 0,
  // so state becomes 0x3FF000 with the old low byte kept.
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const auto hi = static_cast<std::uint32_t>((bits >> 48) & 0xFFFFu);
  const auto mid = static_cast<std::uint32_t>((bits >> 32) & 0xFFFFu);
  const std::uint32_t k = hi ^ mid;
  state_ = (k << 8) | (state_ & 0xFFu);
}

float RandomSource::next() {
  state_ = (state_ * kRandomMultiplier + kRandomIncrement) & (kRandomModulus - 1);
  return static_cast<float>(state_) / static_cast<float>(kRandomModulus);
}

float secondsFromTimeOfDay(int hour, int minute, int second, int hundredths) {
  // Counts whole hundredths first, so 1:02:03.45 becomes 372345 and then 3723.45.
  const long x = ((static_cast<long>(hour) * 60 + minute) * 60 + second) * 100 + hundredths;
  return static_cast<float>(static_cast<double>(x) / 100.0);
}

float secondsSinceMidnight(const Clock& clock) {
  const TimeOfDay t = clock.localTimeOfDay();
  return secondsFromTimeOfDay(t.hour, t.minute, t.second, t.hundredths);
}

double toReal(std::int16_t value) { return static_cast<double>(value); }

double floorOf(double value) { return std::floor(value); }

std::int16_t toInt16(double value) {
  // nearbyint rounds to nearest, ties to even, in the default rounding mode.
  const double rounded = std::nearbyint(value);
  // The negated test also sends NaN to Overflow; 32767.5 rounds to 32768 and overflows.
  if (!(rounded >= -32768.0 && rounded <= 32767.0)) raiseRunError(errors::kOverflow);
  return static_cast<std::int16_t>(rounded);
}

}  // namespace versecore
