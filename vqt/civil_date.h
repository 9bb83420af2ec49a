// CivilDate: a day of the Gregorian calendar (year, month, day) as a person
// writes it, "YYYY-MM-DD", and its place in the count of days from
// 2000-01-01 that the verse of the day runs on. The calendar arithmetic is
// the standard library's (std::chrono); this file only parses and prints.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vqt {

struct CivilDate {
  int year = 2000;
  unsigned month = 1;  // 1-12
  unsigned day = 1;    // 1-31

  bool operator==(const CivilDate&) const = default;
};

// "YYYY-MM-DD" with four, two and two digits, naming a day that exists
// (2024-02-29 does, 2023-02-29 does not); year 0000 is refused.
std::optional<CivilDate> parseIsoDate(std::string_view text);

std::string isoDate(const CivilDate& date);

// Days from 2000-01-01 (day 0) to `date`; negative before it.
std::int64_t daysSince2000(const CivilDate& date);

// The date `days` days after 2000-01-01.
CivilDate dateAfter2000(std::int64_t days);

}  // namespace vqt
