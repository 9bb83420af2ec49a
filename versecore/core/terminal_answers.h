// TerminalAnswers: sorts the bytes that come from a terminal after the cursor
// question into the terminal's answers and everything else. The question
// asks for the cursor position (ESC [ 6 n, answered ESC [ row ; column R)
// and then for the primary device attributes (ESC [ c, answered
// ESC [ ? ... c); terminals answer in the order asked, so the attributes'
// answer is the last one to wait for. Any other bytes, an ESC sequence of a
// key included, were typed by the user meanwhile and belong to whoever
// reads the terminal next.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "versecore/ports/display.h"

namespace versecore {

class TerminalAnswers {
 public:
  void take(std::string_view bytes);
  void take(char byte);

  // The last cursor position report taken.
  std::optional<Position> position() const { return position_; }
  // Whether the device attributes' answer has come.
  bool attributesAnswered() const { return attributesAnswered_; }
  // The bytes that were no answer, in the order they came. A sequence still
  // open when the reading stops counts as an answer cut short, except for a
  // lone ESC (the Escape key).
  std::string typedBytes() const;

 private:
  void endSequence();

  std::optional<Position> position_;
  bool attributesAnswered_ = false;
  std::string typed_;
  std::string open_;  // an ESC sequence not yet complete
};

}  // namespace versecore
