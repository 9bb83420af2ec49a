#include "line_checks.h"

#include <string>

#include "code_page.h"
#include "text_fill.h"
#include "versecore/text_input_file.h"
#include "vqt_texts.h"

namespace vqt {
namespace {

using std::to_string;

constexpr int kScreenWidth = kScreenColumns;
constexpr int kTabWidth = 8;

const char* controlName(unsigned char byte) {
  switch (byte) {
    case 7: return "bell: it beeps";
    case 9: return "tab: it moves to the next multiple of 8";
    case 11: return "it moves the cursor to the top left";
    case 12: return "it clears the screen";
    case 28: return "it moves the cursor right";
    case 29: return "it moves the cursor left";
    case 30: return "it moves the cursor up";
    case 31: return "it moves the cursor down";
    default: return nullptr;
  }
}


class LineChecker {
 public:
  LineChecker(const ScannedFile& scanned, std::vector<Diagnostic>& diagnostics) : scanned_(scanned), diagnostics_(diagnostics) {}

  void run() {
    checkLineEnds();
    checkPhysicalLines();
    checkEndOfData();
  }

 private:
  void add(Severity severity, int line, int column, std::string text, std::string_view hint) {
    diagnostics_.push_back({severity, line, column, std::move(text), std::string(hint)});
  }

  void checkLineEnds() {
    for (const auto& [end, text] : {std::pair{LineEnd::kLf, texts::kLfAlone}, std::pair{LineEnd::kCrCrLf, texts::kCrCrLf}}) {
      int first = 0;
      int count = 0;
      for (std::size_t i = 0; i < scanned_.lines.size(); ++i) {
        if (scanned_.lines[i].end != end) continue;
        if (count++ == 0) first = static_cast<int>(i) + 1;
      }
      if (count == 0) continue;
      std::string message(text);
      if (count > 1) message += std::string(texts::kMoreLinesLikeThis) + to_string(count) + ")";
      add(Severity::kError, first, static_cast<int>(scanned_.lines[first - 1].text.size()) + 1, message,
          texts::kHintLineEnds);
    }
  }

  void checkPhysicalLines() {
    for (std::size_t i = 0; i < scanned_.lines.size(); ++i) {
      const int line = static_cast<int>(i) + 1;
      const std::string_view text = scanned_.lines[i].text;
      if (text.size() > versecore::kMaxTextLength) {
        add(Severity::kError, line, static_cast<int>(versecore::kMaxTextLength) + 1, std::string(texts::kLongLine),
            texts::kHintLongLine);
      }
      if (const std::size_t zero = text.find('\0'); zero != std::string_view::npos) {
        add(Severity::kWarning, line, static_cast<int>(zero) + 1, std::string(texts::kZeroByte), texts::kHintZeroByte);
      }
      if (line < versecore::kFirstVerseLine) continue;
      checkVerseLineBytes(line, text);
      const int width = displayWidth(text);
      if (width > kScreenWidth && text.size() <= versecore::kMaxTextLength) {
        add(Severity::kWarning, line, kScreenWidth + 1, fill(texts::kWideLine, {to_string(width)}), texts::kHintWideLine);
      }
    }
  }

  void checkVerseLineBytes(int line, std::string_view text) {
    bool utf8Seen = false;
    bool controlSeen = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
      const auto byte = static_cast<unsigned char>(text[at]);
      if (!controlSeen && controlName(byte) != nullptr) {
        controlSeen = true;
        add(Severity::kWarning, line, static_cast<int>(at) + 1,
            fill(texts::kControlByte, {to_string(byte)}) + controlName(byte) + ")", texts::kHintControlByte);
      }
      if (const std::size_t length = utf8CharacterLength(text, at); length > 1 && !utf8Seen) {
        utf8Seen = true;
        const std::string glyphs = codePageToUtf8(text.substr(at, length));
        add(Severity::kWarning, line, static_cast<int>(at) + 1, std::string(texts::kUtf8) + glyphs + "\"", texts::kHintUtf8);
      }
    }
  }

  void checkEndOfData() {
    if (!scanned_.endOfData) return;
    const std::string_view after = scanned_.afterEndOfData;
    const char ends[] = {static_cast<char>(versecore::kEndOfDataByte), '\r', '\n', '\0'};
    const bool onlyEnds = after.find_first_not_of(std::string_view(ends, sizeof ends)) == std::string_view::npos;
    if (onlyEnds) return;
    int line = static_cast<int>(scanned_.lines.size());
    int column = 1;
    if (!scanned_.lines.empty() && scanned_.lines.back().end == LineEnd::kNone) {
      column = static_cast<int>(scanned_.lines.back().text.size()) + 1;
    } else {
      ++line;
    }
    add(Severity::kError, line, column, fill(texts::kEndOfData, {to_string(after.size())}), texts::kHintEndOfData);
  }

  const ScannedFile& scanned_;
  std::vector<Diagnostic>& diagnostics_;
};

}  // namespace

int displayWidth(std::string_view text) {
  int column = 0;
  for (char c : text) {
    if (c == '\0') continue;
    column = c == '\t' ? (column / kTabWidth + 1) * kTabWidth : column + 1;
  }
  return column;
}

void checkLinesAndBytes(const ScannedFile& scanned, std::vector<Diagnostic>& diagnostics) {
  LineChecker(scanned, diagnostics).run();
}

}  // namespace vqt
