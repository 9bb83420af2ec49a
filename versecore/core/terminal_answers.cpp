#include "core/terminal_answers.h"

#include <cctype>

namespace versecore {
namespace {

constexpr char kEscape = '\x1b';
constexpr std::size_t kLongestAnswer = 32;

bool isParameterByte(char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == ';' || c == '?'; }

// The row and column of ESC [ row ; column R, none for any other shape.
std::optional<Position> positionReport(std::string_view sequence) {
  if (sequence.size() < 6 || sequence.substr(0, 2) != "\x1b[" || sequence.back() != 'R') return std::nullopt;
  const std::string_view numbers = sequence.substr(2, sequence.size() - 3);
  const std::size_t semicolon = numbers.find(';');
  if (semicolon == std::string_view::npos) return std::nullopt;
  auto number = [](std::string_view digits) -> std::optional<int> {
    if (digits.empty() || digits.size() > 5) return std::nullopt;
    int value = 0;
    for (char c : digits) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
      value = value * 10 + (c - '0');
    }
    if (value < 1) return std::nullopt;
    return value;
  };
  const auto row = number(numbers.substr(0, semicolon));
  const auto column = number(numbers.substr(semicolon + 1));
  if (!row || !column) return std::nullopt;
  return Position{*row, *column};
}

}  // namespace

void TerminalAnswers::take(std::string_view bytes) {
  for (char byte : bytes) take(byte);
}

void TerminalAnswers::take(char byte) {
  if (open_.empty()) {
    if (byte == kEscape)
      open_ += byte;
    else
      typed_ += byte;
    return;
  }
  if (open_.size() == 1) {
    if (byte == '[') {
      open_ += byte;
      return;
    }
    // ESC and something else: a key (Alt and a letter, Escape alone).
    typed_ += open_;
    open_.clear();
    take(byte);
    return;
  }
  open_ += byte;
  if (isParameterByte(byte) && open_.size() < kLongestAnswer) return;
  endSequence();
}

void TerminalAnswers::endSequence() {
  if (const auto report = positionReport(open_)) {
    position_ = report;
  } else if (open_.size() >= 4 && open_[2] == '?' && open_.back() == 'c') {
    attributesAnswered_ = true;
  } else {
    typed_ += open_;  // a key's sequence (an arrow: ESC [ A)
  }
  open_.clear();
}

std::string TerminalAnswers::typedBytes() const {
  if (open_.size() == 1) return typed_ + open_;
  return typed_;
}

}  // namespace versecore
