// What `vqt today` prints: the day's verse as plain lines for a login
// message or a status bar (no banner, no colour, LF line ends), or as one
// JSON object in UTF-8:
//   {"date": "YYYY-MM-DD", "number": n, "of": N, "text": ["line", ...]}
// The verse's lines are code page 437 bytes as the file holds them; each
// byte becomes the glyph VORLIX shows for it, so no verse byte reaches the
// reader as a control code.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "civil_date.h"
#include "verse_of_the_day.h"

namespace vqt {

struct TodayVerse {
  CivilDate date;
  DayVerse verse;
  std::vector<std::string> lines;  // the verse's lines, its reference line included
};

// Turns a line of code page 437 bytes into text for the reader's terminal.
using ShownLine = std::function<std::string(std::string_view codePageBytes)>;

std::string todayAsText(const TodayVerse& today, const ShownLine& shown);

std::string todayAsJson(const TodayVerse& today);

// `utf8` as a JSON string, quotes included: quote, backslash and every
// control character escaped.
std::string jsonString(std::string_view utf8);

}  // namespace vqt
