// RandomSource: the 24-bit linear congruential generator that picks the verse,
// with the time-of-day clock that seeds it and the conversions that turn a
// drawn number into a verse number. Every constant and bit position is fixed:
// the same time of day and verse count always give the same verse.
#pragma once

#include <cstdint>

namespace versecore {

class Clock;

constexpr std::uint32_t kInitialRandomState = 327680;  // 0x050000
constexpr std::uint32_t kRandomMultiplier = 16598013;  // 0xFD43FD
constexpr std::uint32_t kRandomIncrement = 12820163;   // 0xC39EC3
constexpr std::uint32_t kRandomModulus = 1u << 24;

class RandomSource {
 public:
  // Folds the double's encoding into bits 8 to 23 of the state; bits 0 to 7 stay.
  void seed(double value);
  // Advances the state one step and returns it scaled into [0, 1).
  float next();

 private:
  std::uint32_t state_ = kInitialRandomState;
};

// Seconds since local midnight, in hundredths, as the nearest single.
float secondsSinceMidnight(const Clock& clock);
// The same from the four fields of a time of day.
float secondsFromTimeOfDay(int hour, int minute, int second, int hundredths);

// Exact value of a 16-bit integer.
double toReal(std::int16_t value);
// Largest whole number not greater than `value`.
double floorOf(double value);
// Nearest whole number, ties to even; outside -32768..32767 raises RunError 6.
std::int16_t toInt16(double value);

}  // namespace versecore
