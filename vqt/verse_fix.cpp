#include "verse_fix.h"

#include <algorithm>

#include "code_page.h"
#include "fixed_file.h"
#include "header_shape.h"
#include "line_checks.h"
#include "text_fill.h"
#include "unicode_form.h"
#include "verse_file_reading.h"
#include "versecore/text_input_file.h"
#include "view_source.h"

namespace vqt {
namespace {

using versecore::isTerminatorLine;
constexpr std::uint64_t kHeaderLines = versecore::kHeaderLines;
constexpr std::size_t kMostListed = LineChecks::kMostListedLines;

struct EndCount {
  LineEnd end;
  const char* pattern;
  const char* planned;
};

// Notes are made in this order; % is filled with a count of lines, such as "3 lines".
constexpr EndCount kLineEndChanges[] = {
    {LineEnd::kLf, "line ends: LF alone on %, now CR LF", "line ends: LF alone on %, would be CR LF"},
    {LineEnd::kCrCrLf, "line ends: CR CR LF on %, now CR LF", "line ends: CR CR LF on %, would be CR LF"},
    {LineEnd::kCr, "line ends: CR alone on %, now CR LF", "line ends: CR alone on %, would be CR LF"},
    {LineEnd::kNone, "line ends: the last line had none, now CR LF", "line ends: the last line has none, would get CR LF"},
};

// Keeps changes and plannedChanges the same length, entry for entry.
void note(FixPlan& plan, std::string done, std::string planned) {
  plan.changes.push_back(std::move(done));
  plan.plannedChanges.push_back(std::move(planned));
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// An empty line counts as blank.
bool isBlank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

std::string lines(std::uint64_t count) { return std::to_string(count) + (count == 1 ? " line" : " lines"); }

}  // namespace

// "5 more lines (the last is line 4021)".
std::string FixSurvey::beyond(const Beyond& more) {
  return std::to_string(more.count) + (more.count == 1 ? " more line" : " more lines") + " (the last is line " +
         std::to_string(more.lastLine) + ")";
}

FixedLine fixLine(std::uint64_t index, std::string_view text, bool convertAll) {
  FixedLine fixed;
  // A byte order mark an editor put before the signature goes; line 1 is
  // otherwise never touched.
  if (index == 0) {
    if (text.starts_with(kByteOrderMark)) {
      fixed.change = FixedLine::Change::kByteOrderMark;
      fixed.text = std::string(text.substr(kByteOrderMark.size()));
    }
    return fixed;
  }
  if (!isUtf8WithMultibyte(text)) return fixed;
  // The convertibility test and the conversion both see the line in normal form C.
  const std::string normal = toNormalFormC(text);
  // Code page bytes that happen to decode as UTF-8 stay as they are.
  if (!convertAll && !isPlainlyConvertible(normal)) {
    fixed.change = FixedLine::Change::kLeftAlone;
    return fixed;
  }
  CodePageText converted = utf8ToCodePage(normal);
  fixed.change = FixedLine::Change::kConverted;
  fixed.text = std::move(converted.bytes);
  fixed.untranslatable = std::move(converted.untranslatable);
  return fixed;
}

FixSurvey::FixSurvey(bool convertAll) : splitter_(*this) {
  plan_.convertAll = convertAll;
  // lastTerminator_ starts at the last header line's index, so when there is no @ the text after
  // the header counts as being after the last @.
  lastTerminator_ = kHeaderLines - 1;
}

void FixSurvey::passed(LineEnd end, bool terminator, bool blank) {
  // index is 0-based; the messages use index + 1.
  const std::uint64_t index = lines_++;
  ++ends_[static_cast<int>(end)];
  // An @ line inside the header never counts as a terminator.
  if (index >= kHeaderLines && terminator) lastTerminator_ = index;
  // Counts the blank lines in a row up to this one; any other line resets it to 0.
  trailingBlank_ = blank ? trailingBlank_ + 1 : 0;
}

void FixSurvey::line(std::string_view text, LineEnd end) {
  const std::uint64_t index = lines_;
  FixedLine fixed = fixLine(index, text, plan_.convertAll);
  const std::string where = "line " + std::to_string(index + 1);
  switch (fixed.change) {
    case FixedLine::Change::kNone: break;
    case FixedLine::Change::kByteOrderMark: byteOrderMark_ = true; break;
    case FixedLine::Change::kLeftAlone:
      // Past kMostListed entries, each list keeps only a count and the last line, which finish
      // reports.
      if (plan_.keptLines.size() < kMostListed) {
        plan_.keptLines.push_back(where + ": \"" + std::string(text) + "\"");
      } else {
        moreKept_ = {moreKept_.count + 1, index + 1};
      }
      break;
    case FixedLine::Change::kConverted:
      for (const std::string& character : fixed.untranslatable) {
        if (plan_.untranslatable.size() < kMostListed) {
          plan_.untranslatable.push_back(where + ": " + character);
        } else {
          // Counted per character, so one line can add several.
          moreUntranslatable_ = {moreUntranslatable_.count + 1, index + 1};
        }
      }
      if (converted_.size() < kMostListed) {
        converted_.emplace_back(where + ": UTF-8 converted to code page 437", where + ": UTF-8 would be converted to code page 437");
      } else {
        moreConverted_ = {moreConverted_.count + 1, index + 1};
      }
      break;
  }
  const std::string_view now = fixed.text ? std::string_view(*fixed.text) : text;
  if (index == kHeaderLines - 1) plan_.countLine = now;
  passed(end, isTerminatorLine(now), isBlank(now));
}

void FixSurvey::longLinePiece(std::string_view piece) {
  // A long line's terminator test uses its first piece; its blank test uses every piece.
  if (!longStarted_) longTerminator_ = isTerminatorLine(piece);
  longStarted_ = true;
  longBlank_ = longBlank_ && isBlank(piece);
}

void FixSurvey::longLineEnd(LineEnd end) {
  passed(end, longTerminator_, longBlank_);
  longStarted_ = false;
  longBlank_ = true;
  longTerminator_ = false;
}

FixPlan FixSurvey::finish() {
  // Flushes the last line, which may have no line end, before the counts are read.
  splitter_.finish();
  for (const EndCount& change : kLineEndChanges) {
    const std::uint64_t count = ends_[static_cast<int>(change.end)];
    if (count == 0) continue;
    note(plan_, fill(change.pattern, {lines(count)}), fill(change.planned, {lines(count)}));
  }
  if (byteOrderMark_) note(plan_, "line 1: UTF-8 byte order mark removed", "line 1: UTF-8 byte order mark would be removed");
  for (auto& [done, planned] : converted_) note(plan_, std::move(done), std::move(planned));
  if (moreConverted_.count > 0) {
    const std::string rest = " on " + beyond(moreConverted_);
    note(plan_, "UTF-8 converted to code page 437" + rest, "UTF-8 would be converted to code page 437" + rest);
  }
  if (moreKept_.count > 0) plan_.keptLines.push_back("and " + beyond(moreKept_));
  if (moreUntranslatable_.count > 0) {
    plan_.untranslatable.push_back(std::to_string(moreUntranslatable_.count) + " more characters (the last on line " +
                                   std::to_string(moreUntranslatable_.lastLine) + ")");
  }

  // After the last "@": lines of blanks go, a verse without its "@" gets one.
  plan_.keptLineCount = lines_;
  if (lines_ >= kHeaderLines) {
    // Only blank lines after the last @ go: with 6 lines, no @ (lastTerminator_ 3) and all six
    // blank, trailingBlank_ is 6 but at most 6 - 4 = 2 are removed, so the header stays.
    const std::uint64_t removed = std::min(trailingBlank_, lines_ - (lastTerminator_ + 1));
    plan_.keptLineCount = lines_ - removed;
    if (removed > 0) {
      const std::string what = std::to_string(removed) + (removed == 1 ? " empty line" : " empty lines");
      note(plan_, what + " after the last @ removed", what + " after the last @ would be removed");
    }
    if (plan_.keptLineCount > lastTerminator_ + 1) {
      plan_.addTerminator = true;
      const std::string where = "line " + std::to_string(plan_.keptLineCount + 1);
      note(plan_, where + ": @ added to end the last verse", where + ": @ would be added to end the last verse");
    }
  }
  // plan_ is moved out, so the survey is left in a moved-from state.
  return std::move(plan_);
}

void settleCount(FixPlan& plan, const Reopen& reopen) {
  // The count, on the file as it now reads: only in a header an edit may
  // rely on, and never above what line 4 can hold.
  const VerseFileReading reading = readVerseFile(*fixedFile(plan, reopen()));
  if (std::optional<std::string> fault = headerShapeFault(reading)) {
    plan.refusal = std::move(fault);
    return;
  }
  if (!reading.walked || reading.verseCount == 0) return;
  const auto verses = static_cast<int>(std::min<std::uint64_t>(reading.verseCount, kMostVerses));
  const std::string count = std::to_string(verses);
  if (plan.countLine == count) return;
  note(plan, "line 4: " + plan.countLine + " changed to " + count, "line 4: " + plan.countLine + " would be changed to " + count);
  plan.count = count;
}

FixPlan planFix(std::string_view bytes, bool convertAll) {
  FixSurvey survey(convertAll);
  survey.feed(std::span(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
  FixPlan plan = survey.finish();
  // The lambda keeps a view of bytes; each call gives a fresh source that starts at their first
  // byte.
  const Reopen reopen = [bytes] { return std::unique_ptr<versecore::ByteSource>(std::make_unique<ViewSource>(bytes)); };
  settleCount(plan, reopen);
  // A refused or unchanged plan keeps the input bytes; otherwise the fixed file is read whole.
  plan.bytes = plan.refusal || !plan.changed() ? std::string(bytes) : readAll(*fixedFile(plan, reopen()));
  return plan;
}

}  // namespace vqt
