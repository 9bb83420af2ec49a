// Clock: the host's local time of day, in the four fields the verse pick uses.
// A port: the host's wall clock implements it (SystemClock).
#pragma once

namespace versecore {

struct TimeOfDay {
  int hour = 0;        // 0-23
  int minute = 0;      // 0-59
  int second = 0;      // 0-59
  int hundredths = 0;  // 0-99
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual TimeOfDay localTimeOfDay() const = 0;
};

}  // namespace versecore
