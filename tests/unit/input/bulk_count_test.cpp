// countLinesBeginningWith against the line by line loop it stands for: the
// count, the error and where reading stops must agree, on handmade data
// around the 512-byte blocks and the longest line, on failing fetches, and on
// many random files read in blocks or in odd pieces; and the line counter
// under it with each instruction set it scans lanes with, around the edges of
// blocks and lanes and on random data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "core/byte_reader.h"
#include "core/line_start_counter.h"
#include "line_count_check.h"
#include "test_text.h"
#include "versecore/error_code.h"
#include "versecore/ports/byte_source.h"
#include "versecore/text_input_file.h"

namespace versecore {
namespace {

using namespace std::string_literals;
using testsupport::CountOutcome;
using testsupport::repeated;

const std::vector<std::size_t> kBlocks = {kInputBufferSize};

struct Reading {
  std::vector<std::size_t> pieces = kBlocks;
  SourceKind kind = SourceKind::kDiskFile;
  std::size_t failingFetch = 0;  // none
  int linesReadBefore = 0;
};

TextInputFile fileOf(const std::string& bytes, const Reading& reading) {
  auto source = std::make_unique<testsupport::PiecewiseSource>(bytes, reading.kind, reading.pieces,
                                                               reading.failingFetch);
  TextInputFile file(std::move(source), "C:\\TEST.VQT");
  for (int i = 0; i < reading.linesReadBefore; ++i) {
    try {
      if (file.atEnd()) break;
      file.readLine();
    } catch (const RunError&) {
      break;
    }
  }
  return file;
}

// Counts on two files over the same bytes, at once and line by line, and
// returns the outcome of counting at once after checking it against the other.
CountOutcome expectSameCount(const std::string& bytes, unsigned char first, const Reading& reading = {}) {
  TextInputFile atOnce = fileOf(bytes, reading);
  TextInputFile lineByLine = fileOf(bytes, reading);
  const CountOutcome expected = testsupport::countLineByLine(lineByLine, first);
  const CountOutcome actual = testsupport::countAtOnce(atOnce, first);
  EXPECT_EQ(actual.count, expected.count);
  EXPECT_EQ(actual.error, expected.error);
  EXPECT_EQ(actual.rest, expected.rest);
  return actual;
}

// `length` text bytes "A" with a byte 0 after every 300 of them.
std::string withZeros(std::size_t length) {
  std::string bytes;
  for (std::size_t i = 0; i < length; ++i) {
    bytes += 'A';
    if (i % 300 == 0) bytes += '\0';
  }
  return bytes;
}

TEST(CountLinesBeginningWith, HandmadeDataAroundBlocksAndTheLongestLine) {
  struct Case {
    const char* name;
    std::string bytes;
    std::uint64_t count;
    ErrorCode error;
  };
  const std::string a510(510, 'A');
  const std::string a511(511, 'A');
  const std::vector<Case> cases = {
      {"empty file", "", 0, 0},
      {"26 first", "\x1A@\r\n", 0, 0},
      {"CR at 511, LF at 512", a511 + "\r\n@\r\n@", 2, 0},
      {"CR at 511, @ at 512", a511 + "\r@\r\n", 1, 0},
      {"LF at 511, CR at 512: the CR stays in the line", "@" + a510 + "\n\r@\r\n@", 2, 0},
      {"empty line across the block end", a510 + "\r\n\r\n@\r\n", 1, 0},
      {"CR LF runs after an LF stay in its line", "A\n" + repeated("\r\n", 300) + "@\r@", 1, 0},
      {"CR LF runs after a CR are empty lines", "A\r" + repeated("\r\n", 300) + "@\r@", 2, 0},
      {"LF CR pairs", repeated("@\n\r", 200) + "\r@", 2, 0},
      {"26 at 511", "@\r\n" + std::string(508, 'A') + "\x1A\r\n@\r\n", 1, 0},
      {"26 at 512", "@\r\n" + std::string(509, 'A') + "\x1A@\r\n", 1, 0},
      {"26 after a CR at 511", "@\r\n" + std::string(508, 'A') + "\r\x1A\n@", 1, 0},
      {"longest line", "@" + std::string(kMaxTextLength - 1, 'A') + "\r\n@", 2, 0},
      {"one byte too long", "@" + std::string(kMaxTextLength, 'A') + "\r\n@", 0, errors::kIllegalFunctionCall},
      {"longest line with byte 0 inside", "@" + withZeros(kMaxTextLength - 1) + "\r@", 2, 0},
      {"too long, begun in the middle of a block",
       std::string(100, 'A') + "\r@" + std::string(kMaxTextLength, 'A') + "\r@", 0, errors::kIllegalFunctionCall},
      {"too long in an LF run", std::string(kMaxTextLength - 1, 'A') + "\n\n\r@", 0,
       errors::kIllegalFunctionCall},
      {"longest line ends in LF CR", std::string(kMaxTextLength - 2, '@') + "\n\r\r@", 2, 0},
      {"longest line ends at a 26", "@" + std::string(kMaxTextLength - 1, 'A') + "\x1A" "A", 1, 0},
      {"longest line ends at the end", "@" + std::string(kMaxTextLength - 1, 'A'), 1, 0},
      {"CR alone", repeated("@x\r", 1000), 1000, 0},
      {"LF alone", "@" + repeated("x\n@", 2000), 1, 0},
      {"LF alone, too long", repeated("@x\n", 12000), 0, errors::kIllegalFunctionCall},
      {"last line without a line end", "A\r\n@", 1, 0},
      {"byte 0 before the @", "\0\0@\r\n\0\r\n"s, 1, 0},
      {"CR CR LF", "@\r\r\n@", 2, 0},
      {"blank before the @", " @\r\n@ \r\n", 1, 0},
      // Bytes 0 to 63 and 64 to 127 lie in lanes of 32 bytes that may be taken at once.
      {"byte 0 at 63 begins the line of the @ at 64", std::string(62, 'A') + "\r\0@"s + std::string(70, 'A') + "\r\n",
       1, 0},
      {"LF at 63 ends a line, LF at 64 begins one", std::string(62, 'A') + "\r\n\n@" + std::string(70, 'A') + "\r\n",
       0, 0},
      {"two long lines, the first ending at 63 of a word",
       "@" + std::string(64 * 500 - 2, 'A') + "\r@" + std::string(kMaxTextLength - 1, 'A') + "\r@", 3, 0},
  };
  const std::vector<Reading> readings = {{}, {{1}}, {{7, 500}}, {{64, 511, 3}}};
  for (const Case& c : cases) {
    for (const Reading& reading : readings) {
      SCOPED_TRACE(std::string(c.name) + " in pieces of " + std::to_string(reading.pieces.front()));
      const CountOutcome outcome = expectSameCount(c.bytes, '@', reading);
      EXPECT_EQ(outcome.count, c.count);
      EXPECT_EQ(outcome.error, c.error);
    }
  }
}

TEST(CountLinesBeginningWith, StopsAtTheFirstFailureInReadingOrder) {
  // The byte that makes a line too long lies in the 65th block; a fetch fails
  // before, at or after it.
  const std::string longLine = repeated("@\r\n", 30) + std::string(35'000, 'A') + "\r\n@";
  const std::string verses = repeated("Text of a verse\r\n@\r\n", 400);
  struct Case {
    const char* name;
    const std::string& bytes;
    std::size_t failingFetch;
    ErrorCode error;
    int linesReadBefore = 0;  // the count begins with bytes of the first block held
  };
  const std::vector<Case> cases = {
      {"first fetch", verses, 1, errors::kPathFileAccessError},
      {"middle fetch", verses, 9, errors::kPathFileAccessError},
      {"middle fetch, lines read before the count", verses, 9, errors::kPathFileAccessError, 2},
      {"second fetch, lines read before the count", verses, 2, errors::kPathFileAccessError, 2},
      {"fetch that finds the end", verses, 17, errors::kPathFileAccessError},
      {"no fetch that late", verses, 18, 0},
      {"fetch of the block where the line grows too long", longLine, 65, errors::kPathFileAccessError},
      {"line too long before the next fetch", longLine, 66, errors::kIllegalFunctionCall},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reading reading;
    reading.failingFetch = c.failingFetch;
    reading.linesReadBefore = c.linesReadBefore;
    EXPECT_EQ(expectSameCount(c.bytes, '@', reading).error, c.error);
  }
}

TEST(CountLinesBeginningWith, DevicesAndTheKeyboardCountAsTheLoopDoes) {
  const std::string bytes = "@\r\n\x1A@\r\n@\nA\r";
  for (SourceKind kind : {SourceKind::kCharacterDevice, SourceKind::kKeyboard}) {
    Reading reading;
    reading.kind = kind;
    reading.pieces = {1};
    const CountOutcome outcome = expectSameCount(bytes, '@', reading);
    if (kind == SourceKind::kKeyboard) {
      EXPECT_EQ(outcome.error, errors::kIllegalFunctionCall);
    } else {
      // 26 is data on a device: its line does not begin with "@", and the
      // line after it counts.
      EXPECT_EQ(outcome.count, 2u);
    }
  }
}

// Random data from a fixed seed.
class RandomData {
 public:
  explicit RandomData(unsigned seed) : engine_(seed) {}
  std::size_t below(std::size_t bound) { return engine_() % bound; }
  bool oneIn(std::size_t chances) { return below(chances) == 0; }
  char pick(const std::string& choices) { return choices[below(choices.size())]; }

  // Bytes rich in CR, LF, 0 and "@", with a rare 26.
  std::string rawBytes() {
    std::string bytes;
    const std::size_t length = below(3001);
    while (bytes.size() < length) bytes += oneIn(1500) ? '\x1A' : pick("AAAAA@@@@\r\r\r\n\n\n\0 "s);
    return bytes;
  }

  // Lines of text with mostly CR LF ends, some other ends, a rare byte 0 or
  // 26, and now and then a line near or beyond the longest.
  std::string lines() {
    static const std::vector<std::string> kEnds = {"\r\n", "\r\n", "\r\n", "\r\n", "\r\n", "\r\n", "\r",
                                                   "\r",   "\n",   "\n\r", "\r\r\n", "\n\n", ""};
    std::string bytes;
    const std::size_t length = below(3001);
    while (bytes.size() < length) {
      std::size_t lineLength = below(90);
      if (oneIn(4)) lineLength = 60 + below(6);  // line ends near the end of a 64-byte word
      if (oneIn(60)) lineLength = kMaxTextLength - 2 + below(5);
      if (oneIn(15)) bytes += '\0';
      if (lineLength > 0) bytes += oneIn(3) ? '@' : pick("AB ");
      for (std::size_t i = 1; i < lineLength; ++i) bytes += oneIn(400) ? '\0' : pick("AAAAB @");
      if (oneIn(300)) bytes += '\x1A';
      bytes += kEnds[below(kEnds.size())];
    }
    return bytes;
  }

  Reading reading() {
    Reading reading;
    if (oneIn(3)) reading.pieces = {1 + below(kInputBufferSize), 1 + below(kInputBufferSize)};
    reading.linesReadBefore = static_cast<int>(below(3));
    return reading;
  }

 private:
  std::mt19937 engine_;
};

TEST(CountLinesBeginningWith, RandomFilesCountAsLineByLine) {
  for (unsigned seed = 1; seed <= 400; ++seed) {
    RandomData random(seed);
    const std::string raw = random.rawBytes();
    const std::string lines = random.lines();
    for (const unsigned char first : {'@', 'A', '\n', '\r', '\0'}) {
      SCOPED_TRACE("seed " + std::to_string(seed) + ", first byte " + std::to_string(first));
      expectSameCount(raw, first, random.reading());
      expectSameCount(lines, first, random.reading());
    }
  }
}

struct CounterResult {
  std::uint64_t count = 0;
  bool tooLong = false;
  std::size_t taken = 0;  // bytes taken before the end of the data or the error
  friend bool operator==(const CounterResult&, const CounterResult&) = default;
};

const std::vector<LaneInstructions> kInstructionSets = {LaneInstructions::kPortable, LaneInstructions::kSse2,
                                                         LaneInstructions::kAvx2, LaneInstructions::kAvx512};

// The counter alone, given the bytes in pieces of `piece` bytes up to a 26
// or a line too long.
CounterResult counterResult(const std::string& bytes, LaneInstructions instructions,
                            std::size_t piece = kInputBufferSize) {
  LineStartCounter counter('@', instructions);
  std::size_t at = 0;
  while (at < bytes.size()) {
    const auto block = std::span(reinterpret_cast<const unsigned char*>(bytes.data()) + at,
                                 std::min(piece, bytes.size() - at));
    const LineStartCounter::Taken taken = counter.take(block);
    at += taken.bytes;
    if (taken.stop == LineStartCounter::Stop::kLineTooLong) return {0, true, at};
    if (taken.stop == LineStartCounter::Stop::kEndOfData) break;
  }
  return {counter.count(), false, at};
}

// What the line by line loop finds: the count, or the error of a line too
// long; `taken` is not known from it and left to the portable counter.
CounterResult loopResult(const std::string& bytes) {
  TextInputFile file = fileOf(bytes, Reading{});
  const CountOutcome loop = testsupport::countLineByLine(file, '@');
  const bool tooLong = loop.error == errors::kIllegalFunctionCall;
  return {tooLong ? 0 : loop.count, tooLong, counterResult(bytes, LaneInstructions::kPortable).taken};
}

// Every instruction set counts `bytes` as the loop does, in blocks and in
// pieces that cut lanes and blocks elsewhere.
void expectEverySetCountsAsTheLoop(const std::string& bytes) {
  const CounterResult expected = loopResult(bytes);
  for (const LaneInstructions instructions : kInstructionSets) {
    if (!LineStartCounter::available(instructions)) continue;  // not in this build or on this processor
    SCOPED_TRACE("instruction set " + std::to_string(static_cast<int>(instructions)));
    for (const std::size_t piece : {kInputBufferSize, std::size_t{1000}, std::size_t{100}}) {
      SCOPED_TRACE("pieces of " + std::to_string(piece));
      EXPECT_EQ(counterResult(bytes, instructions, piece), expected);
    }
  }
}

// Verse-like text with CR LF line ends, long enough for three blocks.
std::string verseText() { return repeated("In the beginning was the Word.\r\n@\r\n", 45); }

TEST(LineStartCounter, LineStartOnEachByteAroundABlockEnd) {
  // A line "@" begins on each byte from the last lane of a block to the end
  // of the first lane of the next, after a CR LF, a CR alone or a CR LF that
  // the block end splits.
  for (const std::string& end : {"\r\n"s, "\r"s}) {
    for (std::size_t start = kInputBufferSize - 40; start <= kInputBufferSize + 40; ++start) {
      SCOPED_TRACE("line end " + std::to_string(end.size()) + " byte(s), line start at " + std::to_string(start));
      const std::string bytes = std::string(start - end.size(), 'A') + end + "@ the line\r\n" + verseText();
      ASSERT_EQ(loopResult(bytes).count, 1 + 45u);
      expectEverySetCountsAsTheLoop(bytes);
    }
  }
}

TEST(LineStartCounter, OddBytesInEachPlaceOfALane) {
  // A byte 26, a byte 0 and an LF that no CR ends a line before, in each
  // place of the last lane of the first block, of the first lane of the
  // second and of a lane inside it, in verse-like text.
  const std::string text = verseText();
  for (const std::string& odd : {"\x1A"s, "\0"s, "\n"s}) {
    for (const std::size_t lane : {kInputBufferSize - 32, kInputBufferSize, kInputBufferSize + 96}) {
      for (std::size_t place = 0; place < 32; ++place) {
        SCOPED_TRACE("byte " + std::to_string(static_cast<unsigned char>(odd[0])) + " at " +
                     std::to_string(lane + place));
        std::string bytes = text;
        bytes.replace(lane + place, 1, odd);
        expectEverySetCountsAsTheLoop(bytes);
      }
    }
  }
}

TEST(LineStartCounter, CrAtABlockEndWithLfAtTheNextStart) {
  struct Case {
    const char* name;
    std::string around;  // bytes 510 to 513
    std::uint64_t count;
  };
  const std::vector<Case> cases = {
      {"CR LF across the block end, @ after it", "A\r\n@", 1 + 45},
      {"CR at the block end, @ right after it", "A\r@A", 1 + 45},
      {"LF at the block end after a CR, @ after it", "\r\n@A", 1 + 45},
      {"CR CR LF across the block end: an empty line, then @", "\r\r\n@", 1 + 45},
      {"LF alone at the block end keeps the next CR in its line", "A\n\r@", 45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bytes = std::string(510, 'A') + c.around + " text\r\n" + verseText();
    ASSERT_EQ(loopResult(bytes).count, c.count);
    expectEverySetCountsAsTheLoop(bytes);
  }
}

TEST(LineStartCounter, LinesNearTheLongestAcrossLanes) {
  // The longest line and one byte more, ending in each place of a lane, with
  // regular lines before and after it.
  for (std::size_t extra = 0; extra < 34; ++extra) {
    const std::size_t length = kMaxTextLength - 32 + extra;
    SCOPED_TRACE("line of " + std::to_string(length) + " bytes");
    const std::string bytes = verseText() + "@" + std::string(length - 1, 'A') + "\r\n" + verseText();
    expectEverySetCountsAsTheLoop(bytes);
  }
}

TEST(LineStartCounter, LastLineEndOfABlockInEachWordBeforeALongLine) {
  // The first block's last line end (a CR alone or a CR LF) ends on byte
  // `end`, in each 64-byte word of the block or in none, and the line after
  // it runs on past the block end to the longest length or one byte more:
  // the bytes before the limit are counted from that line end.
  std::vector<std::size_t> ends = {0, 1, 62, 63, 64, 65, 127, 128, 200, 383, 384, 385, 446, 447, 448, 449, 510, 511};
  for (const std::string& end : {"\r"s, "\r\n"s}) {
    for (const std::size_t last : ends) {
      if (last + 1 < end.size()) continue;
      for (const std::size_t length : {kMaxTextLength, kMaxTextLength + 1}) {
        SCOPED_TRACE("line end " + std::to_string(end.size()) + " byte(s) ending on byte " + std::to_string(last) +
                     ", then a line of " + std::to_string(length) + " bytes");
        const std::string bytes =
            std::string(last + 1 - end.size(), '@') + end + std::string(length, 'A') + "\r\n" + verseText();
        ASSERT_EQ(loopResult(bytes).tooLong, length > kMaxTextLength);
        expectEverySetCountsAsTheLoop(bytes);
      }
    }
  }
  // No line end in the first block, nor in the 128 bytes before the end of
  // the second.
  const std::string bytes = std::string(900, 'A') + "\r\n" + std::string(kMaxTextLength, '@') + "\r\n" + verseText();
  expectEverySetCountsAsTheLoop(bytes);
}

TEST(LineStartCounter, EveryInstructionSetCountsAsTheLoop) {
  for (unsigned seed = 1; seed <= 200; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    RandomData random(seed);
    for (const std::string& bytes : {random.lines(), random.rawBytes()}) expectEverySetCountsAsTheLoop(bytes);
  }
}

}  // namespace
}  // namespace versecore
