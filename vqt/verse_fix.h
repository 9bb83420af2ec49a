// planFix: what `vqt fix` makes of a verse file, where that needs no
// guessing: CR LF line ends; a byte order mark before the signature
// removed; UTF-8 lines put into normal form C and converted to code page 437
// (transliterating), when every character has a code page form or is
// typographic punctuation; lines of blanks after the last "@" dropped and a last
// verse's missing "@" added; the count field set to the number of verses
// (never above 32767). The signature, screen option and colour are kept as
// they are. The count is changed only in a header of the shape an edit
// relies on (headerShapeFault); in any other the plan is a refusal.
//
// The plan is made without holding the file: a first pass (FixSurvey) sees
// its bytes stream past; settleCount reads the fixed file (fixed_file.h) once
// to learn its verses. Lists that grow with the file (lines converted, lines
// left as they are, characters without a code page form) name their first
// 1000 entries and sum up the rest in one entry.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "line_scan.h"
#include "verse_check.h"

namespace vqt {

struct FixPlan {
  std::string bytes;                         // planFix(bytes) only: the fixed file (the input itself when nothing changes)
  std::vector<std::string> changes;          // what was changed, one line each
  std::vector<std::string> plannedChanges;   // the same, as what would be changed (--dry-run)
  std::vector<std::string> untranslatable;   // "line 7: “…”" for characters with no code-page form
  // "line 7: \"═╗\"": lines that decode as UTF-8 but hold characters that
  // are neither in the code page nor typographic punctuation, left as they are.
  std::vector<std::string> keptLines;
  std::optional<std::string> refusal;        // why nothing may be written, naming the line

  // How the fixed file is made from the old one's lines.
  bool convertAll = false;
  std::uint64_t keptLineCount = 0;           // the lines after these are blank lines after the last "@"
  bool addTerminator = false;                // an "@" after the last kept line
  std::string countLine;                     // line 4 as fixed, count aside
  std::optional<std::string> count;          // line 4's new text

  bool changed() const { return !changes.empty(); }
};

// A line of the old file as fix writes it: its text when that changes.
struct FixedLine {
  enum class Change { kNone, kByteOrderMark, kConverted, kLeftAlone };
  Change change = Change::kNone;
  std::optional<std::string> text;        // kByteOrderMark, kConverted
  std::vector<std::string> untranslatable;  // kConverted: characters that became "?"
};
// Line `index` (from 0) of the old file, whose text is `text`.
FixedLine fixLine(std::uint64_t index, std::string_view text, bool convertAll);

// The first pass: the old file's bytes fed in order as they stream past.
class FixSurvey final : private LineSink {
 public:
  // With `convertAll` (--force) every UTF-8 line is converted, a character
  // with no code page form becoming "?".
  explicit FixSurvey(bool convertAll);
  void feed(std::span<const unsigned char> bytes) { splitter_.feed(bytes); }
  // The plan once every byte was fed; its count is settled by settleCount.
  FixPlan finish();

 private:
  void line(std::string_view text, LineEnd end) override;
  void longLinePiece(std::string_view piece) override;
  void longLineEnd(LineEnd end) override;
  void afterData(std::string_view) override {}
  void passed(LineEnd end, bool terminator, bool blank);

  // Entries beyond the first 1000 of a list, summed up.
  struct Beyond {
    std::uint64_t count = 0;
    std::uint64_t lastLine = 0;
  };

  static std::string beyond(const Beyond& more);

  FixPlan plan_;
  LineSplitter splitter_;
  std::uint64_t lines_ = 0;
  std::uint64_t ends_[5] = {};
  bool byteOrderMark_ = false;
  std::vector<std::pair<std::string, std::string>> converted_;  // done, planned
  Beyond moreConverted_, moreKept_, moreUntranslatable_;
  std::uint64_t lastTerminator_ = 0;  // the index of the last "@" line after the header, or 0
  std::uint64_t trailingBlank_ = 0;   // blank lines at the end so far
  bool longBlank_ = true;             // the long line in hand is blank so far
  bool longTerminator_ = false;       // the long line in hand begins with "@"
  bool longStarted_ = false;
};

// Reads the fixed file (the old one opened again by `reopen`) to set the
// count, or refuses when the header is not of the shape an edit relies on.
void settleCount(FixPlan& plan, const Reopen& reopen);

// The whole plan for bytes held in memory, plan.bytes the fixed file.
FixPlan planFix(std::string_view bytes, bool convertAll = false);

}  // namespace vqt
