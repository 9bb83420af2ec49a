// Sorting what a terminal sends after the cursor question: its answers from
// the keys the user typed meanwhile.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/terminal_answers.h"

namespace {

using versecore::Position;
using versecore::TerminalAnswers;

TEST(TerminalAnswers, AnswersAndTypedKeysAreToldApart) {
  struct Case {
    std::string bytes;
    std::optional<Position> position;
    bool attributes;
    std::string typed;
  };
  const Case cases[] = {
      {"\x1b[12;40R\x1b[?1;2c", Position{12, 40}, true, ""},
      {"\x1b[?62;22c", std::nullopt, true, ""},                         // no position answer
      {"ab\x1b[3;1Rc\x1b[?1;2c", Position{3, 1}, true, "abc"},          // keys around an answer
      {"\x1b[A\x1b[5;5R", Position{5, 5}, false, "\x1b[A"},             // an arrow key
      {"\x1b[1;5A", std::nullopt, false, "\x1b[1;5A"},                  // Ctrl and an arrow
      {"\x1bx\x1b\x1b[2;2R", Position{2, 2}, false, "\x1bx\x1b"},       // Alt-x, Escape
      {"\x1b", std::nullopt, false, "\x1b"},                            // Escape, nothing after
      {"\x1b[24;", std::nullopt, false, ""},                            // an answer cut short
      {"\x1b[0;1R\x1b[;1R", std::nullopt, false, "\x1b[0;1R\x1b[;1R"},  // not a position
      {"\x1b[1;1R\x1b[7;9R", Position{7, 9}, false, ""},                // the last one counts
      {"\x1b[99999999;1R", std::nullopt, false, "\x1b[99999999;1R"},  // a row too long to be one
      {"\x1b[5-6R", std::nullopt, false, "\x1b[5-6R"},                // not digits
  };
  for (const Case& c : cases) {
    TerminalAnswers answers;
    for (char byte : c.bytes) answers.take(byte);
    EXPECT_EQ(answers.position(), c.position) << testing::PrintToString(c.bytes);
    EXPECT_EQ(answers.attributesAnswered(), c.attributes) << testing::PrintToString(c.bytes);
    EXPECT_EQ(answers.typedBytes(), c.typed) << testing::PrintToString(c.bytes);
  }
}

}  // namespace
