// One key press, byte by byte: the key prompt reads up to its end and never
// a byte further.
#include <gtest/gtest.h>

#include <string>

#include "core/key_press.h"

namespace {

TEST(KeyPress, EachKeyEndsWhereItsBytesEnd) {
  struct Case {
    const char* name;
    std::string key;
    bool csiOpensSequence;
  };
  const Case cases[] = {
      {"a letter", "x", false},
      {"Enter", "\r", false},
      {"Alt-x", "\x1bx", false},
      {"an arrow", "\x1b[A", false},
      {"Ctrl and an arrow", "\x1b[1;5A", false},
      {"F5", "\x1b[15~", false},
      {"the Linux console's F1", "\x1b[[A", false},
      {"a keypad key", "\x1bOP", false},
      {"two bytes of UTF-8", "\xc3\xa9", false},
      {"three bytes of UTF-8", "\xe2\x82\xac", false},
      {"four bytes of UTF-8", "\xf0\x9f\x98\x80", false},
      {"a lone 0x9B", "\x9b", false},
      {"an 8-bit answer", "\x9b" "5;1R", true},
      {"a long answer", "\x1b[?61;4;6;7;14;21;22;23;24;28;32;42c", false},
  };
  for (const Case& c : cases) {
    for (std::size_t length = 1; length < c.key.size(); ++length)
      EXPECT_FALSE(versecore::keyPressComplete(c.key.substr(0, length), c.csiOpensSequence)) << c.name << " " << length;
    EXPECT_TRUE(versecore::keyPressComplete(c.key, c.csiOpensSequence)) << c.name;
  }
}

// Bytes that cannot go on a key end it: nothing is waited for in vain.
TEST(KeyPress, AByteThatCannotGoOnEndsTheKey) {
  EXPECT_TRUE(versecore::keyPressComplete("\xc3" "a", false));
  EXPECT_TRUE(versecore::keyPressComplete("\x1b[1\x01", false));
  EXPECT_FALSE(versecore::keyPressComplete("\x1b", false));  // Escape, or more to come
}

}  // namespace
