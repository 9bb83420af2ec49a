// TerminalAnswers: sorts the bytes that come from a terminal after the cursor
// question into the terminal's answers and everything else. The question
// asks for the cursor position (ESC [ 6 n, answered CSI row ; column R) and
// then for the primary device attributes (ESC [ c, answered CSI ? ... c);
// terminals answer in the order asked, so the attributes' answer is the last
// one to wait for. CSI is ESC [ or the single byte 0x9B that some terminals
// send instead; an answer's parameters (digits and ';') may run to a few
// hundred bytes. A position of row or column 0 is an answer that gives no
// usable position. Any other bytes, an ESC sequence of a key included, were
// typed by the user meanwhile and belong to whoever reads the terminal next.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "versecore/ports/display.h"

namespace versecore {

// What a complete CSI sequence (its introducer and final byte included) is.
enum class AnswerKind { kNone, kPosition, kAttributes };
AnswerKind answerKind(std::string_view sequence);

class TerminalAnswers {
 public:
  // One answer taken, and how many typed bytes came before it.
  struct Answer {
    std::size_t typedBefore;
    std::string bytes;
  };

  void take(std::string_view bytes);
  void take(char byte);

  // The last cursor position report taken, none when it held row or column 0.
  std::optional<Position> position() const { return position_; }
  // Whether a position answer (usable or not) has come.
  bool positionAnswered() const { return positionAnswered_; }
  // Whether the device attributes' answer has come.
  bool attributesAnswered() const { return attributesAnswered_; }
  // The bytes that were no answer, in the order they came. A sequence still
  // open when the reading stops counts as an answer cut short, except for a
  // lone ESC (the Escape key).
  std::string typedBytes() const;
  // Every answer taken, in order.
  const std::vector<Answer>& answers() const { return answers_; }
  // Between keys: no sequence open and no UTF-8 character half taken. An
  // answer that starts here is taken as one.
  bool betweenKeys() const { return open_.empty() && utf8Left_ == 0; }

 private:
  void start(char introducer);
  void typed(char byte);
  void endSequence();

  std::optional<Position> position_;
  bool positionAnswered_ = false;
  bool attributesAnswered_ = false;
  std::string typed_;
  std::string open_;  // a sequence not yet complete, from its ESC or CSI byte
  int utf8Left_ = 0;  // continuation bytes still due in the typed text
  std::vector<Answer> answers_;
};

}  // namespace versecore
