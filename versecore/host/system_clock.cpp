/*
 * Reads the realtime clock and turns its seconds into local time, taking the hundredths from the
 * nanoseconds.
 */
#include "host/system_clock.h"

#include <sys/time.h>

#include <ctime>

namespace versecore {

TimeOfDay SystemClock::localTimeOfDay() const {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const time_t seconds = now.tv_sec;
  tm local{};
  localtime_r(&seconds, &local);
  TimeOfDay t;
  t.hour = local.tm_hour;
  t.minute = local.tm_min;
  t.second = local.tm_sec > 59 ? 59 : local.tm_sec;  // a leap second counts as :59
  // Truncates rather than rounds: 999,999,999 ns gives 99, never 100.
  t.hundredths = static_cast<int>(now.tv_nsec / 10'000'000);
  return t;
}

}  // namespace versecore
