#include "verse_check.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "line_checks.h"
#include "tee_source.h"
#include "text_fill.h"
#include "versecore/ports/byte_source.h"
#include "versecore/run_error.h"
#include "versecore/text_input_file.h"
#include "vorlix_ends.h"
#include "verse_file_reading.h"
#include "verse_rereader.h"
#include "view_source.h"
#include "vqt_texts.h"

namespace vqt {
namespace {

using std::to_string;
namespace errors = versecore::errors;

// On a cleared 80 by 25 screen the banner and its two empty lines leave 20
// rows of the print window for the verse.
constexpr int kVerseRows = 20;
using vorlix::DefectEnd;

std::string range(int first, int last) { return first == last ? to_string(first) : to_string(first) + " to " + to_string(last); }

std::string verses(int count) { return to_string(count) + (count == 1 ? " verse" : " verses"); }

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The rows a line takes on an 80-column screen: a full row's line end
// leaves no empty row, so a line of 80 columns takes one.
int rowsAt80Columns(std::string_view line) { return std::max(1, (displayWidth(line) + kScreenColumns - 1) / kScreenColumns); }

class Checker {
 public:
  Checker(versecore::ByteSource& source, const Reopen& reopen) : reopen_(reopen), rereader_(reopen) {
    // The reading's bytes are shown to the line checks as they pass.
    TeeSource checked(source, [this](std::span<const unsigned char> piece) { lines_.feed(piece); });
    reading_ = readVerseFile(checked);
  }

  CheckReport run() {
    lines_.finish(report_.diagnostics);
    checkHeader();
    if (reading_.header == HeaderOutcome::kAccepted) checkVerses();
    std::stable_sort(report_.diagnostics.begin(), report_.diagnostics.end(), [](const Diagnostic& a, const Diagnostic& b) {
      return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    // Line 4 as VORLIX reads it: not when it stops before line 4.
    if (reading_.headerLine == 4) report_.declaredCount = reading_.declaredCount;
    report_.verseCount = reading_.header == HeaderOutcome::kAccepted ? static_cast<int>(reading_.verseCount)
                                                                     : vortallyCount();
    return std::move(report_);
  }

  VerseFileReading& reading() { return reading_; }

 private:
  void add(Severity severity, int line, int column, std::string text, std::string_view hint) {
    report_.diagnostics.push_back({severity, line, column, std::move(text), std::string(hint)});
  }

  // VORTALLY's count of the file, for a file whose header VORLIX refuses
  // (the file is read again for it).
  int vortallyCount() const {
    versecore::TextInputFile file(reopen_(), std::string(versecore::kVerseFileName));
    return countVortallyWay(file);
  }

  // Line 2 clears the screen when it begins with "CLS", whatever follows;
  // anything but CLS and NOCLS may not do what was meant.
  void checkScreenOption() {
    const std::string& option = reading_.screenOption.text;
    if (option == versecore::kClearScreenWord || option == versecore::kKeepScreenWord) return;
    const bool clears = versecore::clearsScreen(option);
    add(Severity::kWarning, 2, 1,
        fill(clears ? texts::kScreenOptionClears : texts::kScreenOptionKeeps, {option}), texts::kHintScreenOption);
  }

  // Lines 3 and 4 are numeric fields: anything beside the number is read
  // by rules few people know, and may become the first line of verse 1.
  void checkPlainNumbers() {
    const std::pair<std::size_t, int> fields[] = {{3, *reading_.colorValue}, {4, *reading_.declaredCount}};
    for (const auto& [line, value] : fields) {
      if (!lines_.hasLine(line)) continue;
      if (!lines_.plainNumberLine(line)) {
        add(Severity::kWarning, static_cast<int>(line), 1, fill(texts::kNotPlainNumber, {to_string(line), to_string(value)}),
            texts::kHintNotPlainNumber);
      }
    }
  }

  void checkHeader() {
    const int line = reading_.headerLine;
    switch (reading_.header) {
      case HeaderOutcome::kAccepted:
        checkScreenOption();
        checkPlainNumbers();
        return;
      case HeaderOutcome::kBadSignature: {
        const std::string_view read = reading_.signature.text;
        const std::string_view wanted = versecore::kSignatureLine;
        std::size_t at = 0;
        while (at < read.size() && at < wanted.size() && read[at] == wanted[at]) ++at;
        add(Severity::kError, 1, static_cast<int>(at) + 1,
            std::string(texts::kBadSignature) + to_string(at + 1) + vorlixShows(DefectEnd::kBadSignature),
            std::string(texts::kHintSignature) + std::string(wanted));
        return;
      }
      case HeaderOutcome::kBadColor:
        add(Severity::kError, 3, 1, fill(texts::kBadColor, {to_string(*reading_.colorValue)}) + vorlixShows(DefectEnd::kBadColor),
            texts::kHintColor);
        return;
      case HeaderOutcome::kBadCount:
        add(Severity::kError, 4, 1,
            fill(texts::kBadCount, {to_string(*reading_.declaredCount)}) + vorlixShows(DefectEnd::kBadCount),
            texts::kHintCount);
        return;
      case HeaderOutcome::kRunError:
        // A line too long is already told where it stands.
        if (reading_.headerError == errors::kIllegalFunctionCall && hasLongLine()) return;
        add(Severity::kError, line, 1,
            fill(texts::kHeaderRunError, {to_string(line)}) + to_string(reading_.headerError) + " " +
                quoted(standardMessage(reading_.headerError)) +
                vorlixShows(vorlixEndText(PickOutcome::kRunError, reading_.headerError)),
            line == 4 && reading_.headerError == errors::kOverflow && vortallyCount() > kMostVerses ? texts::kHintTooManyVerses
                                                                                                  : texts::kHintHeader);
        return;
    }
  }

  // A verse taller than the rows left under the banner. Its text is read only
  // when it may be: a line takes at most one row more for every 80 columns,
  // and a byte (a tab) at most 8 columns.
  void checkVerseRows(std::size_t k) {
    const VerseSpan& verse = reading_.verses[k];
    if (verse.textLines + (verse.end - verse.begin) * 8 / kScreenColumns <= static_cast<std::uint64_t>(kVerseRows)) return;
    int rows = 0;
    rereader_.forEachLine(verse, [&](const std::string& line) { rows += rowsAt80Columns(line); });
    if (rows > kVerseRows) {
      add(Severity::kWarning, static_cast<int>(verse.firstLine), 1,
          fill(texts::kLongVerse, {to_string(k + 1), to_string(rows), to_string(kVerseRows)}), texts::kHintLongVerse);
    }
  }

  bool hasLongLine() const { return lines_.hasLongLine(); }

  void checkVerses() {
    const int held = static_cast<int>(std::min<std::uint64_t>(reading_.verseCount, INT32_MAX));
    const int declared = *reading_.declaredCount;
    for (std::size_t k = 0; k < reading_.verses.size(); ++k) {
      if (reading_.verses[k].textLines == 0) {
        add(Severity::kWarning, static_cast<int>(reading_.verses[k].firstLine), 1, fill(texts::kEmptyVerse, {to_string(k + 1)}),
            texts::kHintEmptyVerse);
      }
      checkVerseRows(k);
    }
    if (!reading_.walkError && reading_.trailingLines > 0) {
      const int line = static_cast<int>(reading_.trailingBegin.line);
      if (reading_.trailingBlank) {
        add(Severity::kWarning, line, 1, std::string(texts::kTrailingEmpty), texts::kHintTrailingEmpty);
      } else {
        add(Severity::kError, line, 1, std::string(texts::kNoLastTerminator), texts::kHintNoLastTerminator);
      }
    }
    if (reading_.walkError && !(*reading_.walkError == errors::kIllegalFunctionCall && hasLongLine())) {
      add(Severity::kError, static_cast<int>(reading_.walkErrorPlace.line), 1,
          std::string(texts::kWalkRunError) + to_string(*reading_.walkError) + " " +
              quoted(standardMessage(*reading_.walkError)) + failingPicks(held + 1, declared),
          texts::kHintLongLine);
    }
    // Beyond what line 4 can hold no count helps: the file must be split.
    const std::string_view countHint = held > kMostVerses ? texts::kHintTooManyVerses : texts::kHintCountFix;
    if (declared > held && !reading_.walkError) {
      add(Severity::kError, 4, 1, fill(texts::kCountAbove, {to_string(declared), verses(held)}) + failingPicks(held + 1, declared),
          countHint);
    } else if (declared < held) {
      add(Severity::kWarning, 4, 1,
          fill(texts::kCountAbove, {to_string(declared), verses(held)}) +
              fill(declared + 1 == held ? texts::kCountBelowNeverShownOne : texts::kCountBelowNeverShown,
                   {range(declared + 1, held)}),
          countHint);
    }
  }

  // ": pick 366 ends with "..."; picks 367 to 370 end with "..."" for the
  // picks from `first` to `last` that fail, grouped by how they end.
  std::string failingPicks(int first, int last) const {
    std::string out;
    for (int start = first; start <= last;) {
      const PickVerdict verdict = reading_.pick(start);
      int end = start;
      while (end < last) {
        const PickVerdict next = reading_.pick(end + 1);
        if (next.outcome != verdict.outcome || next.error != verdict.error) break;
        ++end;
      }
      if (verdict.outcome != PickOutcome::kShowsVerse) {
        out += out.empty() ? ": " : "; ";
        out += fill(start == end ? texts::kPicksFail : texts::kPicksFailRange, {range(start, end)});
        out += start == end ? texts::kEndsWithOne : texts::kEndsWith;
        out += vorlixEndText(verdict.outcome, verdict.error) + "\"";
      }
      start = end + 1;
    }
    return out;
  }

  static std::string vorlixShows(std::string_view firstLine) {
    return std::string(texts::kVorlixShows) + std::string(firstLine) + "\"";
  }
  static std::string vorlixShows(DefectEnd end) { return vorlixShows(vorlix::messageOf(end).front()); }

  static std::string standardMessage(versecore::ErrorCode code) {
    return std::string(versecore::reportMessageFor(code));
  }

  const Reopen& reopen_;
  VerseRereader rereader_;
  LineChecks lines_;
  VerseFileReading reading_;
  CheckReport report_;
};

}  // namespace

int countVortallyWay(versecore::TextInputFile& file) {
  try {
    return static_cast<int>(file.countLinesBeginningWith(static_cast<unsigned char>(versecore::kVerseTerminator.front())));
  } catch (const versecore::RunError&) {
    return 0;
  }
}

CheckReport checkVerseSource(versecore::ByteSource& source, const Reopen& reopen, VerseFileReading* reading) {
  Checker checker(source, reopen);
  CheckReport report = checker.run();
  if (reading != nullptr) *reading = std::move(checker.reading());
  return report;
}

CheckReport checkVerseFile(std::string_view bytes) {
  ViewSource source(bytes);
  const Reopen reopen = [&] { return std::unique_ptr<versecore::ByteSource>(std::make_unique<ViewSource>(bytes)); };
  return checkVerseSource(source, reopen);
}

}  // namespace vqt
