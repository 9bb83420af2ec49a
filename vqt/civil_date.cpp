/*
 * Parses and prints YYYY-MM-DD dates. It converts them to and from a day count starting at
 * 2000-01-01, through std::chrono sys_days.
 */
#include "civil_date.h"

#include <chrono>
#include <cstdio>

namespace vqt {
namespace {

constexpr std::chrono::year_month_day kDayZero{std::chrono::year{2000}, std::chrono::January, std::chrono::day{1}};

std::chrono::year_month_day toChrono(const CivilDate& date) {
  return {std::chrono::year{date.year}, std::chrono::month{date.month}, std::chrono::day{date.day}};
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The number written by the digits of `text` (all digits, checked by the caller).
int digitsValue(std::string_view text) {
  int value = 0;
  for (char c : text) value = value * 10 + (c - '0');
  return value;
}

}  // namespace

std::optional<CivilDate> parseIsoDate(std::string_view text) {
  constexpr std::size_t kLength = 10;  // YYYY-MM-DD
  // The length and dash positions are checked first, so the substrings read below are always in
  // range.
  if (text.size() != kLength || text[4] != '-' || text[7] != '-') return std::nullopt;
  for (std::size_t i = 0; i < kLength; ++i) {
    if (i != 4 && i != 7 && !isDigit(text[i])) return std::nullopt;
  }
  const CivilDate date{digitsValue(text.substr(0, 4)), static_cast<unsigned>(digitsValue(text.substr(5, 2))),
                       static_cast<unsigned>(digitsValue(text.substr(8, 2)))};
  // ok() rejects days that do not exist, such as 2023-02-29. Year 0 is refused separately, since
  // chrono accepts it.
  if (date.year == 0 || !toChrono(date).ok()) return std::nullopt;
  return date;
}

std::string isoDate(const CivilDate& date) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", date.year, date.month, date.day);
  return text;
}

std::int64_t daysSince2000(const CivilDate& date) {
  // 2000-01-31 gives 30; 1999-12-31 gives -1.
  return (std::chrono::sys_days{toChrono(date)} - std::chrono::sys_days{kDayZero}).count();
}

CivilDate dateAfter2000(std::int64_t days) {
  // Negative days count back from 2000-01-01: -1 gives 1999-12-31.
  const std::chrono::year_month_day date{std::chrono::sys_days{kDayZero} + std::chrono::days{days}};
  return {static_cast<int>(date.year()), static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day())};
}

}  // namespace vqt
