// Clock: the host's local time of day, in the four fields the verse pick uses.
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

// The host's wall clock, local time, sub-second part cut to whole hundredths.
class SystemClock final : public Clock {
 public:
  TimeOfDay localTimeOfDay() const override;
};

}  // namespace versecore
