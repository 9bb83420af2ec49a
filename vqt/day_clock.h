// DayClock: today's date in the local time zone, for the verse of the day.
// A port: LocalDayClock (local_day_clock.h) reads the host's clock and TZ;
// tests give a fixed date.
#pragma once

#include "civil_date.h"

namespace vqt {

class DayClock {
 public:
  virtual ~DayClock() = default;
  virtual CivilDate today() const = 0;
};

}  // namespace vqt
