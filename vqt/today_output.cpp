/*
 * Renders a TodayVerse in one of two forms. The text form passes each line through a
 * caller-supplied ShownLine converter. The JSON form converts each line from code page 437 to
 * UTF-8 and quotes it with jsonString.
 */
#include "today_output.h"

#include <cstdio>

#include "code_page.h"

namespace vqt {

std::string todayAsText(const TodayVerse& today, const ShownLine& shown) {
  std::string text;
  for (const std::string& line : today.lines) text += shown(line) + "\n";
  return text;
}

std::string todayAsJson(const TodayVerse& today) {
  std::string json = "{\"date\": " + jsonString(isoDate(today.date)) + ", \"number\": " +
                     std::to_string(today.verse.number) + ", \"of\": " + std::to_string(today.verse.of) + ", \"text\": [";
  for (std::size_t k = 0; k < today.lines.size(); ++k) {
    if (k > 0) json += ", ";
    json += jsonString(codePageToUtf8(today.lines[k]));
  }
  return json + "]}\n";
}

std::string jsonString(std::string_view utf8) {
  std::string out = "\"";
  for (char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    // Only quote and backslash take a plain backslash; bytes from 0x80 pass unchanged, so
    // multi-byte UTF-8 characters stay whole.
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7f) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", byte);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace vqt
