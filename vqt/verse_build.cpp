/*
 * Builds verse file text line by line. wrapWords greedily packs blank-separated words into lines,
 * and quotedVerse adds the reference line. versesText closes each verse with the terminator line,
 * and newVerseFile puts the four header lines first. Every line goes through appendLine, so each
 * ends with CR LF.
 */
#include "verse_build.h"

#include <algorithm>

#include "versecore/text_input_file.h"

namespace vqt {
namespace {

void appendLine(std::string& out, std::string_view line) {
  out += line;
  out += kLineEnd;
}

}  // namespace

std::string versesText(const std::vector<VerseLines>& verses) {
  std::string out;
  for (const VerseLines& verse : verses) {
    for (const std::string& line : verse) appendLine(out, line);
    appendLine(out, versecore::kVerseTerminator);
  }
  return out;
}

std::optional<VerseLines> wrapWords(std::string_view text, std::size_t width) {
  VerseLines lines;
  std::string current;
  std::size_t at = 0;
  while (at < text.size()) {
    // Runs of blanks collapse, and leading or trailing blanks produce no empty line.
    const std::size_t start = text.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(start, end - start);
    at = end;
    // A single overlong word rejects the whole text rather than being split.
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
  out += versesText(verses);
  return out;
}

}  // namespace vqt
