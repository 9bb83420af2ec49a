// Fuzz target: TerminalAnswers (what the terminal sends after the cursor
// question) and keyPressComplete (the key prompt's end of a key) over any
// bytes. Properties:
// - every byte is accounted for, in order: the typed bytes with each answer
//   put back at its place give the input, but for a sequence still open at
//   the end (an answer cut short), which is a tail of the input;
// - every answer taken is an answer's shape (answerKind says so), and a
//   position is one only when it has row and column 1 or more;
// - the same bytes taken in pieces give the same result;
// - answers put between the keys of the input (where no sequence and no UTF-8
//   character is open) are all taken, the last position is the one reported,
//   and the typed bytes are those of the input alone;
// - a key press ends within a bounded number of bytes, a plain byte is one
//   key, and ESC alone waits for more.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/key_press.h"
#include "core/terminal_answers.h"
#include "fuzz_check.h"

namespace {

using fuzzcheck::require;
using versecore::AnswerKind;
using versecore::Position;
using versecore::TerminalAnswers;

std::string putTogether(const TerminalAnswers& answers) {
  const std::string typed = answers.typedBytes();
  std::string whole;
  std::size_t from = 0;
  for (const auto& answer : answers.answers()) {
    whole.append(typed, from, answer.typedBefore - from);
    whole += answer.bytes;
    from = answer.typedBefore;
  }
  whole.append(typed, from);
  return whole;
}

void checkAccounting(const std::string& input) {
  TerminalAnswers answers;
  answers.take(input);
  const std::string together = putTogether(answers);
  require(together.size() <= input.size() && input.compare(0, together.size(), together) == 0,
          "typed bytes and answers are the input, in order");
  const std::string tail = input.substr(together.size());
  require(tail.empty() || tail[0] == '\x1b' || static_cast<unsigned char>(tail[0]) == 0x9B,
          "only an open sequence is left out");
  std::size_t previous = 0;
  for (const auto& answer : answers.answers()) {
    require(answer.typedBefore >= previous, "answers in order");
    previous = answer.typedBefore;
    require(versecore::answerKind(answer.bytes) != AnswerKind::kNone, "an answer has an answer's shape");
  }
  if (const auto position = answers.position()) require(position->row >= 1 && position->column >= 1, "a usable position");

  TerminalAnswers inPieces;
  for (std::size_t at = 0; at < input.size(); at += 3) inPieces.take(std::string_view(input).substr(at, 3));
  require(inPieces.typedBytes() == answers.typedBytes(), "pieces give the same typed bytes");
  require(inPieces.position() == answers.position(), "pieces give the same position");
  require(inPieces.attributesAnswered() == answers.attributesAnswered(), "pieces give the same attributes");
}

// The input as keys, with answers made from its own bytes put where the
// keys leave room.
void checkAnswersAmongKeys(fuzzcheck::InputBytes& bytes) {
  TerminalAnswers keysAlone;
  TerminalAnswers mixed;
  std::optional<Position> lastPosition;
  bool positionSent = false;
  bool attributesSent = false;
  std::size_t answersSent = 0;
  while (!bytes.empty()) {
    const std::uint8_t choice = bytes.byte();
    if (choice < 0xE0 || !mixed.betweenKeys() || !keysAlone.betweenKeys()) {
      const char key = static_cast<char>(bytes.byte());
      keysAlone.take(key);
      mixed.take(key);
      continue;
    }
    const std::string introducer = (choice & 1) ? "\x9b" : "\x1b[";
    if (choice & 2) {
      const Position at{bytes.byte() % 100, bytes.byte() % 250};
      mixed.take(introducer + std::to_string(at.row) + ";" + std::to_string(at.column) + "R");
      lastPosition = at.row >= 1 && at.column >= 1 ? std::optional<Position>(at) : std::nullopt;
      positionSent = true;
    } else {
      std::string list = "?";
      for (int i = bytes.byte() % 40; i > 0; --i) list += std::to_string(bytes.byte()) + ";";
      mixed.take(introducer + list + "c");
      attributesSent = true;
    }
    ++answersSent;
  }
  require(mixed.answers().size() == keysAlone.answers().size() + answersSent, "every answer put in is taken");
  require(mixed.typedBytes() == keysAlone.typedBytes(), "the keys are given back as they came");
  if (positionSent && keysAlone.answers().empty()) require(mixed.position() == lastPosition, "the last position");
  if (positionSent) require(mixed.positionAnswered(), "a position answer was taken");
  if (attributesSent) require(mixed.attributesAnswered(), "an attributes answer was taken");
}

void checkKeyPress(const std::string& input) {
  for (const bool csi : {false, true}) {
    require(!versecore::keyPressComplete("\x1b", csi), "ESC alone waits for more");
    std::size_t length = 1;
    while (length <= input.size() && !versecore::keyPressComplete(input.substr(0, length), csi)) ++length;
    const auto first = input.empty() ? 0 : static_cast<unsigned char>(input[0]);
    if (!input.empty() && first < 0x80 && first != 0x1b) require(length == 1, "a plain byte is a key by itself");
    if (input.size() > 520) require(length <= 520, "a key ends within a bounded number of bytes");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  checkAccounting(input);
  checkKeyPress(input);
  fuzzcheck::InputBytes bytes(data, size);
  checkAnswersAmongKeys(bytes);
  return 0;
}
