#include "verse_build.h"

#include "line_scan.h"
#include "versecore/text_input_file.h"

namespace vqt {
namespace {

constexpr std::size_t kCountLine = 4;

void appendLine(std::string& out, std::string_view line) {
  out += line;
  out += kLineEnd;
}

void appendVerseLines(std::string& out, const std::vector<VerseLines>& verses) {
  for (const VerseLines& verse : verses) {
    for (const std::string& line : verse) appendLine(out, line);
    appendLine(out, versecore::kVerseTerminator);
  }
}

}  // namespace

std::optional<VerseLines> wrapWords(std::string_view text, std::size_t width) {
  VerseLines lines;
  std::string current;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t start = text.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(start, end - start);
    at = end;
    if (word.size() > width) return std::nullopt;
    if (current.empty()) {
      current = word;
    } else if (current.size() + 1 + word.size() <= width) {
      current += ' ';
      current += word;
    } else {
      lines.push_back(current);
      current = word;
    }
  }
  if (!current.empty()) lines.push_back(current);
  return lines;
}

std::optional<VerseLines> quotedVerse(std::string_view text, std::string_view reference) {
  std::optional<VerseLines> lines = wrapWords(text);
  if (!lines) return std::nullopt;
  lines->push_back(std::string(kReferencePrefix) + std::string(reference));
  return lines;
}

std::string newVerseFile(std::string_view screenOption, int color, const std::vector<VerseLines>& verses) {
  std::string out;
  appendLine(out, versecore::kSignatureLine);
  appendLine(out, screenOption);
  appendLine(out, std::to_string(color));
  appendLine(out, std::to_string(verses.size()));
  appendVerseLines(out, verses);
  return out;
}

std::string appendVerses(std::string_view file, const std::vector<VerseLines>& verses, int count) {
  const ScannedFile scanned = scanLines(file);
  std::string out(scanned.data);
  // Empty lines after the last "@" would become the first lines of the
  // new verse: they go.
  while (out.ends_with("\r\n\r\n")) out.resize(out.size() - 2);
  if (!scanned.lines.empty() && scanned.lines.back().end == LineEnd::kNone) out += kLineEnd;
  appendVerseLines(out, verses);
  if (scanned.endOfData) out += file.substr(*scanned.endOfData);
  return withDeclaredCount(out, count);
}

std::string withDeclaredCount(std::string_view file, int count) {
  const ScannedFile scanned = scanLines(file);
  if (scanned.lines.size() < kCountLine) return std::string(file);
  const std::string_view line = scanned.lines[kCountLine - 1].text;
  const std::size_t offset = static_cast<std::size_t>(line.data() - file.data());
  std::string out(file.substr(0, offset));
  out += std::to_string(count);
  out += file.substr(offset + line.size());
  return out;
}

}  // namespace vqt
