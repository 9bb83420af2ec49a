/*
 * Collects `vqt check`'s findings on physical lines as the bytes stream through `follower_`, which
 * calls `text`, `lineEnd` and `afterData`. Text runs either widen the line at once or gather in
 * `pending_` and are examined byte by byte in chunks. `lineEnd` examines what is left, records the
 * line's findings and resets the per-line state. `finish`, called once after the last `feed`,
 * flushes the follower and appends every finding in one go.
 */
#include "line_checks.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "code_page.h"
#include "text_fill.h"
#include "text_runs.h"
#include "versecore/text_input_file.h"
#include "vqt_texts.h"

namespace vqt {
namespace {

using std::to_string;

constexpr std::uint64_t kScreenWidth = kScreenColumns;
constexpr std::uint64_t kTabWidth = 8;
// How much of a line is gathered before its first bytes are examined: a
// line without end holds no more than this, whatever its length.
constexpr std::size_t kExamineAt = 4096;
// The bytes a UTF-8 character may need after its first.
constexpr std::size_t kLookAhead = 3;

// Gives the wording for the control bytes reported in verse lines; nullptr means the byte is not
// reported.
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

// Diagnostics hold ints, so larger counts are clamped rather than wrapped: a line number of
// 3000000000 becomes 2147483647.
int asInt(std::uint64_t value) { return static_cast<int>(std::min<std::uint64_t>(value, INT32_MAX)); }

}  // namespace

int displayWidth(std::string_view text) {
  int column = 0;
  for (char c : text) {
    if (c == '\0') continue;
    // A tab moves to the next multiple of 8 and each other byte takes one column, so a multi-byte
    // UTF-8 character counts once per byte: a tab at column 5 leads to 8.
    column = c == '\t' ? (column / static_cast<int>(kTabWidth) + 1) * static_cast<int>(kTabWidth) : column + 1;
  }
  return column;
}

void LineChecks::text(std::string_view run, bool plain) {
  // A run of plain text (printable ASCII) alone in a line whose bytes before
  // it were all examined only widens the line, and is not examined byte by
  // byte.
  length_ += run.size();
  if (plain && pending_.empty() && line_ != 3 && line_ != 4) {
    width_ += run.size();
    pendingBase_ += run.size();
    return;
  }
  pending_.append(run);
  // Examination starts once a chunk has gathered, so `pending_` stays near `kExamineAt` however
  // long the line.
  if (pending_.size() >= kExamineAt) examine(false);
}

void LineChecks::afterData(std::string_view bytes) {
  if (!ended_) {
    ended_ = true;
    // The first piece always begins with the byte 26 itself, so `after_` counts only the bytes
    // after it.
    bytes.remove_prefix(1);  // the byte 26 itself
  }
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b != versecore::kEndOfDataByte && b != '\r' && b != '\n' && b != 0) afterOnlyEnds_ = false;
  }
  after_ += bytes.size();
}

void LineChecks::takeByte(unsigned char byte) {
  // Same tab rule as `displayWidth`: a width of 13 becomes 16.
  width_ = byte == '\t' ? (width_ / kTabWidth + 1) * kTabWidth : byte == '\0' ? width_ : width_ + 1;
  if (line_ != 3 && line_ != 4) return;
  const bool digit = byte >= '0' && byte <= '9';
  if (byte == ' ') {
    // A blank after digits moves to 2, and other blanks leave the state as it is, so " 12 " ends
    // at 2.
    if (number_ == 1) number_ = 2;
  } else if (!digit || number_ == 2) {
    number_ = 3;
  } else {
    number_ = 1;
  }
}

void LineChecks::examine(bool lineEnded) {
  // Unless the line has ended, the last `kLookAhead` bytes stay pending so that a UTF-8 character
  // beginning near the end is measured with all its bytes on the next pass. For example, 4096
  // pending bytes examine 4093.
  const std::size_t limit = lineEnded ? pending_.size() : pending_.size() - kLookAhead;
  const std::string_view view = pending_;
  const bool verseLine = line_ >= versecore::kFirstVerseLine;
  for (std::size_t at = 0; at < limit; ++at) {
    const auto byte = static_cast<unsigned char>(view[at]);
    const std::uint64_t column = pendingBase_ + at + 1;
    takeByte(byte);
    // Each kind is reported once per line at most, because the flags reset in `lineEnd`. Byte 0 is
    // checked on every line, control bytes and UTF-8 only on verse lines.
    if (byte == 0 && !zeroSeen_) {
      zeroSeen_ = true;
      add(kZero, Severity::kWarning, column, std::string(texts::kZeroByte), texts::kHintZeroByte);
    }
    if (!verseLine) continue;
    if (!controlSeen_ && controlName(byte) != nullptr) {
      controlSeen_ = true;
      add(kControl, Severity::kWarning, column, fill(texts::kControlByte, {to_string(byte)}) + controlName(byte) + ")",
          texts::kHintControlByte);
    }
    if (byte >= 0x80 && !utf8Seen_) {
      if (const std::size_t length = utf8CharacterLength(view, at); length > 1) {
        utf8Seen_ = true;
        add(kUtf8, Severity::kWarning, column, std::string(texts::kUtf8) + std::string(view.substr(at, length)) + "\"",
            texts::kHintUtf8);
      }
    }
  }
  // Advancing `pendingBase_` keeps the kept look-ahead bytes at their true columns.
  pending_.erase(0, limit);
  pendingBase_ += limit;
}

void LineChecks::lineEnd(LineEnd end) {
  if (!pending_.empty()) examine(true);
  const std::uint64_t line = line_;
  // The column is the first byte past the limit. A line that is too long is never also reported as
  // too wide.
  if (length_ > versecore::kMaxTextLength) {
    longLine_ = true;
    add(kLong, Severity::kError, versecore::kMaxTextLength + 1, std::string(texts::kLongLine), texts::kHintLongLine);
  }
  if (line >= versecore::kFirstVerseLine && width_ > kScreenWidth && length_ <= versecore::kMaxTextLength) {
    add(kWide, Severity::kWarning, kScreenWidth + 1, fill(texts::kWideLine, {to_string(width_)}), texts::kHintWideLine);
  }
  // An empty line leaves `number_` at 0, so it is not a plain number.
  if (line == 3 || line == 4) plain_[line - 3] = number_ == 1 || number_ == 2;
  // Only an LF alone and CR CR LF are tallied. The first line of each kind is kept with its
  // length, which places the finding at the end of its text.
  for (auto& [kind, tally] : {std::pair{LineEnd::kLf, &lf_}, std::pair{LineEnd::kCrCrLf, &crCrLf_}}) {
    if (end != kind) continue;
    if (tally->count++ == 0) {
      tally->firstLine = line;
      tally->firstLength = length_;
    }
  }
  // `line_` has not moved yet, so `lineCount_` is the number of the line just ended.
  lineCount_ = line;
  lastEnd_ = end;
  lastLength_ = length_;
  ++line_;
  length_ = 0;
  pendingBase_ = 0;
  width_ = 0;
  zeroSeen_ = controlSeen_ = utf8Seen_ = false;
  number_ = 0;
}

void LineChecks::add(Kind kind, Severity severity, std::uint64_t column, std::string text, std::string_view hint) {
  Listed& listed = listed_[kind];
  listed.lastLine = line_;
  // Past `kMostListedLines`, only the count and the last line are kept, so memory stays bounded.
  if (listed.diagnostics.size() < kMostListedLines) {
    listed.diagnostics.push_back({severity, asInt(line_), asInt(column), std::move(text), std::string(hint)});
  } else {
    ++listed.more;
  }
}

bool LineChecks::plainNumberLine(std::uint64_t line) const {
  return hasLine(line) && (line == 3 || line == 4) && plain_[line - 3];
}

void LineChecks::finish(std::vector<Diagnostic>& diagnostics) {
  // What is still open ends the data: a CR alone ends its line, a line of
  // bytes without end is a line all the same.
  follower_.finish();

  for (const auto& [tally, text] : {std::pair{&lf_, texts::kLfAlone}, std::pair{&crCrLf_, texts::kCrCrLf}}) {
    if (tally->count == 0) continue;
    std::string message(text);
    if (tally->count > 1) message += std::string(texts::kMoreLinesLikeThis) + to_string(tally->count) + ")";
    diagnostics.push_back({Severity::kError, asInt(tally->firstLine), asInt(tally->firstLength + 1), message,
                           std::string(texts::kHintLineEnds)});
  }
  for (Listed& listed : listed_) {
    if (listed.diagnostics.empty()) continue;
    // Copied before the move empties the listed texts, so the summary can sit one column after the
    // last listed finding.
    const Diagnostic last = listed.diagnostics.back();
    diagnostics.insert(diagnostics.end(), std::make_move_iterator(listed.diagnostics.begin()),
                       std::make_move_iterator(listed.diagnostics.end()));
    if (listed.more > 0) {
      diagnostics.push_back({last.severity, last.line, last.column + 1,
                             fill(texts::kMoreNotListed, {to_string(listed.more), to_string(listed.lastLine)}), last.hint});
    }
  }
  if (ended_ && !afterOnlyEnds_) {
    std::uint64_t line = lineCount_;
    std::uint64_t column = 1;
    if (lineCount_ > 0 && lastEnd_ == LineEnd::kNone) {
      column = lastLength_ + 1;
    } else {
      ++line;
    }
    diagnostics.push_back({Severity::kError, asInt(line), asInt(column), fill(texts::kEndOfData, {to_string(after_)}),
                           std::string(texts::kHintEndOfData)});
  }
}

}  // namespace vqt
