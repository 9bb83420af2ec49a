/*
 * Splits fortune text into entries and converts single lines both ways with the escapes that keep
 * a lone "%" and a leading "@" apart from their meaning in each format.
 */
#include "fortune_format.h"

namespace vqt {
namespace {

constexpr std::string_view kEntrySeparator = "%";

// Whether `line` is backslashes (none or more) and then a single "%".
bool isEscapedSeparator(std::string_view line) {
  // True for "%" and for "\\\\%" (the "%" is the only byte after the backslashes); false for "a%".
  return !line.empty() && line.back() == '%' && line.find_first_not_of('\\') == line.size() - 1;
}

}  // namespace

std::vector<std::vector<std::string>> readFortuneEntries(std::string_view text) {
  std::vector<std::vector<std::string>> entries;
  std::vector<std::string> current;
  std::size_t start = 0;
  // Splits on "\n" only, so a CR stays in its line. A final "\n" ends the loop without an empty
  // last line, and two "%" lines in a row give an empty entry.
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (line == kEntrySeparator) {
      entries.push_back(std::move(current));
      current.clear();
    } else {
      current.emplace_back(line);
    }
  }
  // An empty entry is kept after a "%", but the text after the last "%" becomes an entry only when
  // it holds a line.
  if (!current.empty()) entries.push_back(std::move(current));
  return entries;
}

std::string fortuneLineToVerseLine(std::string_view line) {
  // "@" after blanks: one blank more. "\\%": one backslash less.
  const std::size_t firstNonBlank = line.find_first_not_of(' ');
  // Also a line that starts with "@" itself: "@x" becomes " @x".
  if (firstNonBlank != std::string_view::npos && line[firstNonBlank] == '@') return " " + std::string(line);
  // A lone "%" is never passed here, since it separates entries; "\\%" becomes "%".
  if (line.size() >= 2 && isEscapedSeparator(line)) return std::string(line.substr(1));
  return std::string(line);
}

std::string verseLineToFortuneLine(std::string_view line) {
  const std::size_t firstNonBlank = line.find_first_not_of(' ');
  // firstNonBlank > 0 leaves a verse line that starts with "@" itself unchanged.
  if (firstNonBlank != std::string_view::npos && firstNonBlank > 0 && line[firstNonBlank] == '@') {
    return std::string(line.substr(1));
  }
  if (isEscapedSeparator(line)) return "\\" + std::string(line);
  return std::string(line);
}

void writeFortuneLine(std::ostream& out, std::string_view verseLine) { out << verseLineToFortuneLine(verseLine) << "\n"; }

void endFortuneEntry(std::ostream& out) { out << kEntrySeparator << "\n"; }

}  // namespace vqt
