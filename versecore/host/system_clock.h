// SystemClock: the host's wall clock as the Clock port, local time, the
// sub-second part cut to whole hundredths.
#pragma once

#include "versecore/ports/clock.h"

namespace versecore {

class SystemClock final : public Clock {
 public:
  TimeOfDay localTimeOfDay() const override;
};

}  // namespace versecore
