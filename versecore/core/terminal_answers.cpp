#include "core/terminal_answers.h"

namespace versecore {
namespace {

constexpr char kEscape = '\x1b';
constexpr unsigned char kCsi = 0x9B;
// The longest answer taken: far more than any terminal's list of attributes.
constexpr std::size_t kLongestAnswer = 512;
// The most digits a row or column of a position may have.
constexpr std::size_t kLongestNumber = 5;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isParameterByte(char c) { return isDigit(c) || c == ';' || c == '?'; }

// How many bytes the sequence's introducer takes (ESC [ or CSI), 0 for none.
std::size_t introducerLength(std::string_view sequence) {
  if (sequence.substr(0, 2) == "\x1b[") return 2;
  if (!sequence.empty() && static_cast<unsigned char>(sequence[0]) == kCsi) return 1;
  return 0;
}

std::optional<int> number(std::string_view digits) {
  if (digits.empty() || digits.size() > kLongestNumber) return std::nullopt;
  int value = 0;
  for (char c : digits) {
    if (!isDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// The row and column of CSI row ; column R (either may be 0), none for any
// other shape.
std::optional<Position> positionReport(std::string_view sequence) {
  const std::size_t introducer = introducerLength(sequence);
  if (introducer == 0 || sequence.size() < introducer + 4 || sequence.back() != 'R') return std::nullopt;
  const std::string_view numbers = sequence.substr(introducer, sequence.size() - introducer - 1);
  const std::size_t semicolon = numbers.find(';');
  if (semicolon == std::string_view::npos) return std::nullopt;
  const auto row = number(numbers.substr(0, semicolon));
  const auto column = number(numbers.substr(semicolon + 1));
  if (!row || !column) return std::nullopt;
  return Position{*row, *column};
}

bool attributesReport(std::string_view sequence) {
  const std::size_t introducer = introducerLength(sequence);
  if (introducer == 0 || sequence.size() < introducer + 2) return false;
  const std::string_view body = sequence.substr(introducer, sequence.size() - introducer - 1);
  if (body.empty() || body[0] != '?' || sequence.back() != 'c') return false;
  for (char c : body.substr(1)) {
    if (!isDigit(c) && c != ';') return false;
  }
  return true;
}

}  // namespace

AnswerKind answerKind(std::string_view sequence) {
  if (sequence.size() > kLongestAnswer) return AnswerKind::kNone;
  if (positionReport(sequence)) return AnswerKind::kPosition;
  if (attributesReport(sequence)) return AnswerKind::kAttributes;
  return AnswerKind::kNone;
}

void TerminalAnswers::take(std::string_view bytes) {
  for (char byte : bytes) take(byte);
}

void TerminalAnswers::take(char byte) {
  const bool csi = static_cast<unsigned char>(byte) == kCsi;
  if (!open_.empty()) {
    // A new introducer ends the open sequence: it was a key's, cut short.
    if (byte == kEscape || csi) {
      typed_ += open_;
      start(byte);
      return;
    }
    if (open_.size() == 1 && open_[0] == kEscape) {
      if (byte == '[') {
        open_ += byte;
        return;
      }
      // ESC and something else: a key (Alt and a letter, Escape alone).
      typed_ += open_;
      open_.clear();
      typed(byte);
      return;
    }
    open_ += byte;
    if (isParameterByte(byte) && open_.size() < kLongestAnswer) return;
    endSequence();
    return;
  }
  // 0x9B inside a UTF-8 character is one of its bytes, not CSI.
  if (byte == kEscape || (csi && utf8Left_ == 0)) {
    start(byte);
    return;
  }
  typed(byte);
}

void TerminalAnswers::start(char introducer) {
  open_.assign(1, introducer);
  utf8Left_ = 0;
}

void TerminalAnswers::typed(char byte) {
  typed_ += byte;
  const auto b = static_cast<unsigned char>(byte);
  if (utf8Left_ > 0 && (b & 0xC0) == 0x80)
    --utf8Left_;
  else if (b >= 0xC2 && b <= 0xDF)
    utf8Left_ = 1;
  else if (b >= 0xE0 && b <= 0xEF)
    utf8Left_ = 2;
  else if (b >= 0xF0 && b <= 0xF4)
    utf8Left_ = 3;
  else
    utf8Left_ = 0;
}

void TerminalAnswers::endSequence() {
  switch (answerKind(open_)) {
    case AnswerKind::kPosition: {
      const Position report = *positionReport(open_);
      positionAnswered_ = true;
      if (report.row >= 1 && report.column >= 1)
        position_ = report;
      else
        position_.reset();  // row or column 0: an answer, but no position
      answers_.push_back({typed_.size(), open_});
      break;
    }
    case AnswerKind::kAttributes:
      attributesAnswered_ = true;
      answers_.push_back({typed_.size(), open_});
      break;
    case AnswerKind::kNone:
      typed_ += open_;  // a key's sequence (an arrow: ESC [ A)
      break;
  }
  open_.clear();
}

std::string TerminalAnswers::typedBytes() const {
  if (open_.size() == 1 && open_[0] == kEscape) return typed_ + open_;
  return typed_;
}

}  // namespace versecore
