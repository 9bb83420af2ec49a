#include "passage_text.h"

#include <cctype>

#include "unicode_form.h"

namespace vqt {
namespace {

// The code point that ends just before `at`, or 0.
char32_t codePointBefore(std::string_view text, std::size_t at) {
  std::size_t start = at;
  while (start > 0) {
    --start;
    if ((static_cast<unsigned char>(text[start]) & 0xC0) != 0x80) return codePointAt(text, start).value;
  }
  return 0;
}

bool isBlank(char32_t c) { return c == 0 || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0xA0; }

// Characters that begin a word or an utterance: letters, digits, opening
// quotes and brackets, the Spanish opening marks.
bool beginsWord(char32_t c) {
  if (c < 0x80) return std::isalnum(static_cast<int>(c)) != 0 || c == '(' || c == '[';
  if (c == 0x2018 || c == 0x201C || c == 0xA1 || c == 0xBF || c == 0xAB) return true;
  return c >= 0xC0 && c != 0xD7 && c != 0xF7 && !(c >= 0x2000 && c <= 0x206F);
}

bool opensSomething(char32_t c) { return c == '(' || c == '[' || c == 0x2018 || c == 0x201C || c == 0xA1 || c == 0xBF || c == 0xAB; }

// kJoinMark becomes a blank between a word and the next one, nothing
// elsewhere ("God" mark "," stays "God,").
std::string resolveJoinMarks(std::string_view text) {
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t mark = text.find(kJoinMark, at);
    if (mark == std::string_view::npos) {
      out += text.substr(at);
      break;
    }
    out += text.substr(at, mark - at);
    at = mark + kJoinMark.size();
    while (text.substr(at, kJoinMark.size()) == kJoinMark) at += kJoinMark.size();
    const char32_t before = codePointBefore(out, out.size());
    const char32_t after = codePointAt(text, at).value;
    if (!isBlank(before) && !opensSomething(before) && beginsWord(after)) out += ' ';
  }
  return out;
}

// `text` without Strong's numbers ("<H7919>", "<G1234a>") and with a blank
// for each paragraph mark.
std::string withoutMarkers(std::string_view text) {
  static constexpr std::string_view kParagraph = "\xC2\xB6";  // ¶
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    if (text.substr(at, kParagraph.size()) == kParagraph) {
      out += ' ';
      at += kParagraph.size();
      continue;
    }
    if (text[at] == '<' && at + 2 < text.size() && (text[at + 1] == 'H' || text[at + 1] == 'G')) {
      std::size_t end = at + 2;
      while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])) != 0) ++end;
      if (end < text.size() && std::islower(static_cast<unsigned char>(text[end])) != 0) ++end;
      if (end > at + 2 && end < text.size() && text[end] == '>' &&
          std::isdigit(static_cast<unsigned char>(text[at + 2])) != 0) {
        at = end + 1;
        continue;
      }
    }
    out += text[at++];
  }
  return out;
}

// `line` with every run of blanks (tabs, no-break spaces) made one blank and
// none at either end.
std::string tidied(std::string_view line) {
  std::string out;
  bool pendingBlank = false;
  for (std::size_t at = 0; at < line.size();) {
    const bool noBreakSpace = line.substr(at, 2) == "\xC2\xA0";
    if (line[at] == ' ' || line[at] == '\t' || line[at] == '\r' || noBreakSpace) {
      pendingBlank = true;
      at += noBreakSpace ? 2 : 1;
      continue;
    }
    if (pendingBlank && !out.empty()) out += ' ';
    pendingBlank = false;
    out += line[at++];
  }
  return out;
}

}  // namespace

std::vector<std::string> readableLines(std::string_view plain) {
  const std::string text = withoutMarkers(resolveJoinMarks(plain));
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = tidied(std::string_view(text).substr(start, end - start));
    if (!line.empty()) lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

PassageText passageText(const Passage& passage) {
  PassageText result;
  std::string joined;
  for (const SourceVerse& verse : passage.verses) {
    if (readableLines(verse.text).empty()) {
      result.emptyVerses.push_back(verse.reference);
      continue;
    }
    const std::size_t end = joined.find_last_not_of(" \t");
    if (end != std::string::npos && joined[end] != '\n') joined += ' ';
    joined += verse.text;
  }
  result.lines = readableLines(joined);
  return result;
}

}  // namespace vqt
