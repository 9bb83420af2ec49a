// The output-stream target: exact bytes, CR LF line ends and the stream
// column that drives the fit rule.
#include <gtest/gtest.h>

#include <string>

#include "capture_stream.h"
#include "versecore/run_error.h"
#include "versecore/text_screen.h"

namespace {

using versecore::TextScreen;

// One row of the byte table; the name is streamed with any failing expectation so the failing row
// can be told apart from the others.
struct StreamCase {
  const char* name;
  std::string text;      // printed with printText
  std::string expected;  // bytes on the stream
};

// The rows show that only three bytes are changed on a stream: byte 0 is dropped, and bytes 10 and
// 13 each become CR LF, so a CR LF pair in the text yields two line ends. Every other value, from
// tab and bell to bytes 27 to 31 and the high bytes, passes through unchanged.
TEST(StreamTarget, WritesEachControlByteByTheStreamTable) {
  const StreamCase cases[] = {
      {"plain", "abc", "abc"},
      {"byte 0 left out", std::string("a\0b", 3), "ab"},
      {"line feed is CR LF", "a\nb", "a\r\nb"},
      {"carriage return is CR LF", "a\rb", "a\r\nb"},
      {"CR LF pair is two line ends", "a\r\nb", "a\r\n\r\nb"},
      {"tab kept", "a\tb", "a\tb"},
      {"bell kept", "a\ab", "a\ab"},
      {"byte 8 kept", "a\bb", "a\bb"},
      {"byte 11 kept", "a\vb", "a\vb"},
      {"byte 12 kept", "a\fb", "a\fb"},
      {"bytes 27 to 31 kept", "\x1b\x1c\x1d\x1e\x1f", "\x1b\x1c\x1d\x1e\x1f"},
      {"high bytes kept", "\x80\xff\x7f", "\x80\xff\x7f"},
      {"empty", "", ""},
  };
  for (const auto& c : cases) {
    // A new capture and screen for each row, so neither bytes nor a stream column carry over from
    // the row before.
    testsupport::CaptureStream stream;
    TextScreen screen(stream);
    screen.printText(c.text);
    EXPECT_EQ(stream.bytes(), c.expected) << c.name;
  }
}

// As StreamCase, with text printed first to put the stream column where the second print starts.
struct FitCase {
  const char* name;
  std::string before;  // printed first, with printText
  std::string text;    // then printed with printText
  std::string expected;
};

// As the rows show, text that would run past column 80 from the current column gets CR LF first,
// unless the column is 1; text longer than a line is never split. Trace: after 40 bytes the column
// is 41, so 40 more end at 80 and fit, but 41 would reach 81. A tab from column 8 lands on 17, so
// 64 bytes end at 80 and 65 need a new line.
TEST(StreamTarget, FitRuleUsesTheStreamColumn) {
  // Fill strings named by their length, each of its own letter, so a misplaced part shows in the
  // failure message.
  const std::string s40(40, 'x');
  const std::string s50(50, 'y');
  const std::string s80(80, 'z');
  const std::string s300(300, 'w');
  const FitCase cases[] = {
      {"50 bytes from column 41 start a new line", s40, s50, s40 + "\r\n" + s50},
      {"40 bytes from column 41 fit", s40, s40, s40 + s40},
      {"41 bytes from column 41 do not fit", s40, s40 + "a", s40 + "\r\n" + s40 + "a"},
      {"300 bytes from column 1 are not split", "", s300, s300},
      {"300 bytes from column 5 start with a line end", "abcd", s300, "abcd\r\n" + s300},
      {"after a line end the column is 1", s40 + "\n", s80, s40 + "\r\n" + s80},
      {"after byte 12 the column is 1", s40 + "\f", s80, s40 + "\f" + s80},
      {"after byte 11 the column is 1", s40 + "\v", s80, s40 + "\v" + s80},
      {"byte 0 takes no column", std::string(79, 'a') + std::string("\0", 1), "b", std::string(79, 'a') + "b"},
      // a tab from column 1 to 7 lands on 9, from 8 on 17
      {"tab from column 1 to 9", "\t", std::string(72, 'c'), "\t" + std::string(72, 'c')},
      {"tab from column 1 then 73 bytes", "\t", std::string(73, 'c'), "\t\r\n" + std::string(73, 'c')},
      {"tab from column 7 to 9", "abcdef\t", std::string(72, 'c'), "abcdef\t" + std::string(72, 'c')},
      {"tab from column 8 to 17", "abcdefg\t", std::string(64, 'c'), "abcdefg\t" + std::string(64, 'c')},
      {"tab from column 8 then 65 bytes", "abcdefg\t", std::string(65, 'c'),
       "abcdefg\t\r\n" + std::string(65, 'c')},
      {"past column 80 no wrapping", s80 + "ab", "c", s80 + "ab\r\nc"},
  };
  for (const auto& c : cases) {
    testsupport::CaptureStream stream;
    TextScreen screen(stream);
    // The second print sees only the column the screen counted for the first; nothing else is
    // reset between them.
    screen.printText(c.before);
    screen.printText(c.text);
    EXPECT_EQ(stream.bytes(), c.expected) << c.name;
  }
}

// On a stream isScreen is false, setColor and clear send no bytes, and printNumberLine writes 365
// with a blank before and after, then CR LF. The 80-byte line is written whole before its line
// end.
TEST(StreamTarget, LinesNumbersColourAndClear) {
  testsupport::CaptureStream stream;
  TextScreen screen(stream);
  EXPECT_FALSE(screen.isScreen());
  screen.printLine("");
  screen.setColor(14);
  screen.clear();
  screen.printText("Total verses found in VORQUOTE.VQT are");
  screen.printNumberLine(365.0f);
  screen.setColor(31);
  screen.printLine(std::string(80, 'q'));
  screen.printLine("r");
  EXPECT_EQ(stream.bytes(), "\r\nTotal verses found in VORQUOTE.VQT are 365 \r\n" + std::string(80, 'q') + "\r\nr\r\n");
}

// writeUnfitted skips the fit rule: from column 71 the 33-byte message would pass column 80, yet
// no CR LF comes first. It still drops byte 0 and writes the line feed as CR LF, as the last
// expectation shows.
TEST(StreamTarget, UnfittedBytesAndLineEnd) {
  testsupport::CaptureStream stream;
  TextScreen screen(stream);
  screen.printText(std::string(70, 'a'));
  screen.writeUnfitted("File not found in module VORTALLY");  // no line end first
  screen.lineEnd();
  screen.writeUnfitted(std::string("x\0\ny", 4));
  EXPECT_EQ(stream.bytes(), std::string(70, 'a') + "File not found in module VORTALLY\r\nx\r\ny");
}

// Colour 31 is accepted in the test above, while 32, -1 and both int16 extremes must throw
// RunError with the illegal-function-call code.
TEST(StreamTarget, ColourOutOfRangeRaisesIllegalFunctionCall) {
  for (std::int16_t bad : {std::int16_t{32}, std::int16_t{-1}, std::int16_t{-32768}, std::int16_t{32767}}) {
    testsupport::CaptureStream stream;
    TextScreen screen(stream);
    try {
      screen.setColor(bad);
      ADD_FAILURE() << "no error for colour " << bad;
    } catch (const versecore::RunError& e) {
      EXPECT_EQ(e.code, versecore::errors::kIllegalFunctionCall) << bad;
    }
    // Checked after the try block, so a rejected colour must also leave the stream without a
    // single byte.
    EXPECT_EQ(stream.bytes(), "");
  }
}

}  // namespace
