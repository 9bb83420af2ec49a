#include "host/local_day_clock.h"

namespace vqt {

CivilDate localDateAt(std::time_t when) {
  ::tzset();  // TZ as the environment says now (localtime_r need not look)
  std::tm local{};
  if (::localtime_r(&when, &local) == nullptr) return {};
  return {local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1), static_cast<unsigned>(local.tm_mday)};
}

CivilDate LocalDayClock::today() const { return localDateAt(now_ ? now_() : std::time(nullptr)); }

}  // namespace vqt
