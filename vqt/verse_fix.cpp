#include "verse_fix.h"

#include <algorithm>

#include "code_page.h"
#include "unicode_form.h"
#include "header_shape.h"
#include "line_scan.h"
#include "text_fill.h"
#include "verse_build.h"
#include "verse_file_reading.h"
#include "versecore/text_input_file.h"

namespace vqt {
namespace {

using versecore::isTerminatorLine;
constexpr std::size_t kHeaderLines = versecore::kHeaderLines;

struct EndCount {
  LineEnd end;
  const char* pattern;
  const char* planned;
};

constexpr EndCount kLineEndChanges[] = {
    {LineEnd::kLf, "line ends: LF alone on %, now CR LF", "line ends: LF alone on %, would be CR LF"},
    {LineEnd::kCrCrLf, "line ends: CR CR LF on %, now CR LF", "line ends: CR CR LF on %, would be CR LF"},
    {LineEnd::kCr, "line ends: CR alone on %, now CR LF", "line ends: CR alone on %, would be CR LF"},
    {LineEnd::kNone, "line ends: the last line had none, now CR LF", "line ends: the last line has none, would get CR LF"},
};

void note(FixPlan& plan, std::string done, std::string planned) {
  plan.changes.push_back(std::move(done));
  plan.plannedChanges.push_back(std::move(planned));
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isBlank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

}  // namespace

FixPlan planFix(std::string_view bytes, bool convertAll) {
  FixPlan plan;
  const ScannedFile scanned = scanLines(bytes);
  std::vector<std::string> lines;
  for (const PhysicalLine& line : scanned.lines) lines.emplace_back(line.text);

  for (const EndCount& change : kLineEndChanges) {
    int count = 0;
    for (const PhysicalLine& line : scanned.lines) count += line.end == change.end;
    if (count == 0) continue;
    const std::string how = std::to_string(count) + (count == 1 ? " line" : " lines");
    note(plan, fill(change.pattern, {how}), fill(change.planned, {how}));
  }

  // A byte order mark an editor put before the signature goes; line 1 is
  // otherwise never touched.
  if (!lines.empty() && lines.front().starts_with(kByteOrderMark)) {
    lines.front().erase(0, kByteOrderMark.size());
    note(plan, "line 1: UTF-8 byte order mark removed", "line 1: UTF-8 byte order mark would be removed");
  }
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (!isUtf8WithMultibyte(lines[i])) continue;
    const std::string normal = toNormalFormC(lines[i]);
    // Code page bytes that happen to decode as UTF-8 stay as they are.
    if (!convertAll && !isPlainlyConvertible(normal)) {
      plan.keptLines.push_back("line " + std::to_string(i + 1) + ": \"" + lines[i] + "\"");
      continue;
    }
    CodePageText converted = utf8ToCodePage(normal);
    const std::string where = "line " + std::to_string(i + 1);
    for (const std::string& character : converted.untranslatable) plan.untranslatable.push_back(where + ": " + character);
    note(plan, where + ": UTF-8 converted to code page 437", where + ": UTF-8 would be converted to code page 437");
    lines[i] = std::move(converted.bytes);
  }

  // After the last "@": lines of blanks go, a verse without its "@" gets one.
  if (lines.size() >= kHeaderLines) {
    std::size_t lastTerminator = kHeaderLines - 1;
    for (std::size_t i = kHeaderLines; i < lines.size(); ++i) {
      if (isTerminatorLine(lines[i])) lastTerminator = i;
    }
    std::size_t keep = lines.size();
    while (keep > lastTerminator + 1 && isBlank(lines[keep - 1])) --keep;
    if (const std::size_t removed = lines.size() - keep; removed > 0) {
      const std::string what = std::to_string(removed) + (removed == 1 ? " empty line" : " empty lines");
      note(plan, what + " after the last @ removed", what + " after the last @ would be removed");
      lines.resize(keep);
    }
    if (keep > lastTerminator + 1) {
      lines.emplace_back(1, '@');
      const std::string where = "line " + std::to_string(lines.size());
      note(plan, where + ": @ added to end the last verse", where + ": @ would be added to end the last verse");
    }
  }

  std::string out;
  for (const std::string& line : lines) out += line + std::string(kLineEnd);
  if (scanned.endOfData) out += bytes.substr(*scanned.endOfData);

  // The count, on the file as it now reads: only in a header an edit may
  // rely on, and never above what line 4 can hold.
  const VerseFileReading reading = readVerseBytes(out);
  if (std::optional<std::string> fault = headerShapeFault(reading)) {
    plan.refusal = std::move(fault);
    plan.bytes = std::string(bytes);
    return plan;
  }
  if (reading.walked && reading.verseCount > 0) {
    const auto verses = static_cast<int>(std::min<std::uint64_t>(reading.verseCount, kMostVerses));
    const std::string count = std::to_string(verses);
    const std::string_view written = countLineOf(out, reading);
    if (written != count) {
      note(plan, "line 4: " + std::string(written) + " changed to " + count,
           "line 4: " + std::string(written) + " would be changed to " + count);
      out = withDeclaredCount(out, reading, verses);
    }
  }
  plan.bytes = plan.changed() ? std::move(out) : std::string(bytes);
  return plan;
}

}  // namespace vqt
