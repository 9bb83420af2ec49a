// LocalDayClock: the host's wall clock as the DayClock port. The date is
// the local one, in the time zone that TZ names (else the system's), as
// localtime_r gives it.
#pragma once

#include <ctime>
#include <functional>
#include <utility>

#include "day_clock.h"

namespace vqt {

// The local date at `when` (seconds since 1970 as time() counts them).
CivilDate localDateAt(std::time_t when);

class LocalDayClock final : public DayClock {
 public:
  using TimeSource = std::function<std::time_t()>;

  // `now` gives the current time; time() when none is given (tests give one).
  explicit LocalDayClock(TimeSource now = {}) : now_(std::move(now)) {}
  CivilDate today() const override;

 private:
  TimeSource now_;
};

}  // namespace vqt
