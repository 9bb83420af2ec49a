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
      {"\x1b[;1R", std::nullopt, false, "\x1b[;1R"},                  // not a position
      {"\x1b[7;9R\x1b[0;1R", std::nullopt, false, ""},                 // row 0: an answer, no position
      {"\x1b[?61;4;6;7;14;21;22;23;24;28;32;42c", std::nullopt, true, ""},  // longer than 32 bytes
      {"\x9b" "5;1R\x9b?62;22c", Position{5, 1}, true, ""},             // 8-bit CSI
      {"\xc4\x9b" "5;1R", std::nullopt, false, "\xc4\x9b" "5;1R"},      // 0x9B inside a UTF-8 character
      {"\x1b[1\x1b[4;4R", Position{4, 4}, false, "\x1b[1"},           // a key cut short by an answer
      {"\x1b[?1;2;c", std::nullopt, true, ""},
      {"\x1b[?1?2c", std::nullopt, false, "\x1b[?1?2c"},              // '?' only first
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

// An answer of any length up to a few hundred bytes is one; beyond that,
// the bytes are given back.
TEST(TerminalAnswers, AnswersMayBeLongButNotEndless) {
  TerminalAnswers fits;
  fits.take("\x1b[?" + std::string(400, '1') + "c");
  EXPECT_TRUE(fits.attributesAnswered());
  EXPECT_EQ(fits.typedBytes(), "");

  const std::string endless = "\x1b[?" + std::string(1000, '1') + "c";
  TerminalAnswers tooLong;
  tooLong.take(endless);
  EXPECT_FALSE(tooLong.attributesAnswered());
  EXPECT_EQ(tooLong.typedBytes(), endless);
}

// Each answer is kept with the number of typed bytes before it, so that the
// bytes taken and the answers together are what came, in order.
TEST(TerminalAnswers, AnswersAreKeptInTheirPlace) {
  TerminalAnswers answers;
  answers.take("ab\x1b[3;1Rc\x9b?1c");
  ASSERT_EQ(answers.answers().size(), 2u);
  EXPECT_EQ(answers.answers()[0].typedBefore, 2u);
  EXPECT_EQ(answers.answers()[0].bytes, "\x1b[3;1R");
  EXPECT_EQ(answers.answers()[1].typedBefore, 3u);
  EXPECT_EQ(answers.answers()[1].bytes, "\x9b?1c");
  EXPECT_TRUE(answers.positionAnswered());
  EXPECT_TRUE(answers.betweenKeys());
}

}  // namespace
