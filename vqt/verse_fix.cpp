#include "verse_fix.h"

#include "code_page.h"
#include "line_scan.h"
#include "text_fill.h"
#include "verse_build.h"
#include "versecore/text_input_file.h"

namespace vqt {
namespace {

using versecore::isTerminatorLine;
constexpr std::size_t kFirstVerseLine = versecore::kFirstVerseLine;
constexpr std::size_t kHeaderLines = versecore::kHeaderLines;

struct EndCount {
  LineEnd end;
  const char* pattern;
};

constexpr EndCount kLineEndChanges[] = {
    {LineEnd::kLf, "line ends: LF alone on % lines, now CR LF"},
    {LineEnd::kCrCrLf, "line ends: CR CR LF on % lines, now CR LF"},
    {LineEnd::kCr, "line ends: CR alone on % lines, now CR LF"},
    {LineEnd::kNone, "line ends: the last line had none, now CR LF"},
};

}  // namespace

FixPlan planFix(std::string_view bytes) {
  FixPlan plan;
  const ScannedFile scanned = scanLines(bytes);
  std::vector<std::string> lines;
  for (const PhysicalLine& line : scanned.lines) lines.emplace_back(line.text);

  for (const EndCount& change : kLineEndChanges) {
    int count = 0;
    for (const PhysicalLine& line : scanned.lines) count += line.end == change.end;
    if (count > 0) plan.changes.push_back(fill(change.pattern, {std::to_string(count)}));
  }

  // Line 1 is the signature: it is never touched.
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (!isUtf8WithMultibyte(lines[i])) continue;
    CodePageText converted = utf8ToCodePage(lines[i]);
    const std::string where = "line " + std::to_string(i + 1);
    for (const std::string& character : converted.untranslatable) plan.untranslatable.push_back(where + ": " + character);
    plan.changes.push_back(where + ": UTF-8 converted to code page 437");
    lines[i] = std::move(converted.bytes);
  }

  // After the last "@": empty lines go, a verse without its "@" gets one.
  if (lines.size() >= kHeaderLines) {
    std::size_t lastTerminator = kHeaderLines - 1;
    for (std::size_t i = kHeaderLines; i < lines.size(); ++i) {
      if (isTerminatorLine(lines[i])) lastTerminator = i;
    }
    std::size_t keep = lines.size();
    while (keep > lastTerminator + 1 && lines[keep - 1].empty()) --keep;
    if (keep < lines.size()) {
      plan.changes.push_back(std::to_string(lines.size() - keep) + " empty lines after the last @ removed");
      lines.resize(keep);
    }
    if (keep > lastTerminator + 1) {
      lines.emplace_back(1, '@');
      plan.changes.push_back("line " + std::to_string(lines.size()) + ": @ added to end the last verse");
    }
  }

  std::string out;
  for (const std::string& line : lines) out += line + std::string(kLineEnd);
  if (scanned.endOfData) out += bytes.substr(*scanned.endOfData);

  if (lines.size() >= kHeaderLines) {
    int verses = 0;
    for (std::size_t i = kFirstVerseLine - 1; i < lines.size(); ++i) verses += isTerminatorLine(lines[i]);
    const std::string count = std::to_string(verses);
    if (verses > 0 && lines[kHeaderLines - 1] != count) {
      plan.changes.push_back("line 4: " + lines[kHeaderLines - 1] + " changed to " + count);
      out = withDeclaredCount(out, verses);
    }
  }
  plan.bytes = plan.changed() ? std::move(out) : std::string(bytes);
  return plan;
}

}  // namespace vqt
