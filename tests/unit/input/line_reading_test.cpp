/*
 * Tests how TextInputFile splits a byte stream into lines, using in-memory files from memoryFile
 * and a ScriptedSource that records each fetch size and can raise a chosen error. A CR ends a line
 * and takes a following LF with it, except on the keyboard. A lone LF is text, byte 0 is dropped,
 * and byte 26 ends a disk file but not a device. readLineFirstByte must consume exactly as
 * readLine does, and lines are capped at kMaxTextLength bytes. Disk files are fetched in blocks
 * and devices one byte at a time, and atEnd fetches the block the next read will use.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "input_test_support.h"

namespace versecore {
namespace {

using testing::memoryFile;
using testing::raisedBy;

using namespace std::string_literals;

struct LineCase {
  const char* name;
  std::string bytes;
  SourceKind kind;
  std::vector<std::string> lines;
};

// Built once and shared, so readLine and readLineFirstByte are held to the same cases.
const std::vector<LineCase>& lineCases() {
  // A CR straight after an LF is text, so in A\n\n\r\rB only the second CR ends the line. An empty
  // file and one starting with byte 26 have no lines at all.
  static const std::vector<LineCase> cases = {
      {"empty file", "", SourceKind::kDiskFile, {}},
      {"26 first", "\x1A" "AB\r\n", SourceKind::kDiskFile, {}},
      {"CR LF", "AB\r\nCD\r\n", SourceKind::kDiskFile, {"AB", "CD"}},
      {"CR alone", "AB\rCD\r", SourceKind::kDiskFile, {"AB", "CD"}},
      {"CR CR LF", "AB\r\r\n", SourceKind::kDiskFile, {"AB", ""}},
      {"LF CR inside", "A\n\rB\r\n", SourceKind::kDiskFile, {"A\n\rB"}},
      {"LF alone", "A\nB\nC", SourceKind::kDiskFile, {"A\nB\nC"}},
      {"LF run then CR CR", "A\n\n\r\rB", SourceKind::kDiskFile, {"A\n\n\r", "B"}},
      {"only LF", "\n", SourceKind::kDiskFile, {"\n"}},
      {"byte 0 dropped", "A\0B\r\n\0\r"s, SourceKind::kDiskFile, {"AB", ""}},
      {"26 in a line", "AB\x1A" "CD\r\n", SourceKind::kDiskFile, {"AB"}},
      {"26 after CR", "A\r\x1A\n", SourceKind::kDiskFile, {"A"}},
      {"26 after LF", "A\n\x1A", SourceKind::kDiskFile, {"A\n"}},
      {"no last line end", "AB\r\nlast", SourceKind::kDiskFile, {"AB", "last"}},
      {"empty lines", "\r\n\r\n", SourceKind::kDiskFile, {"", ""}},
      {"CR then text", "A\rB", SourceKind::kDiskFile, {"A", "B"}},
      {"high bytes and TAB", "\x80\xFF\t \r\n", SourceKind::kDiskFile, {"\x80\xFF\t "}},
      {"26 on a device", "A\x1A" "B\r\n", SourceKind::kCharacterDevice, {"A\x1A" "B"}},
      {"device CR LF", "A\r\nB\r", SourceKind::kCharacterDevice, {"A", "B"}},
      {"keyboard keeps LF", "A\r\nB\r", SourceKind::kKeyboard, {"A", "\nB"}},
  };
  return cases;
}

TEST(ReadLine, SplitsBytesIntoLines) {
  for (const LineCase& c : lineCases()) {
    SCOPED_TRACE(c.name);
    TextInputFile file = memoryFile(c.bytes, c.kind);
    for (const std::string& expected : c.lines) {
      if (c.kind != SourceKind::kKeyboard) {
        EXPECT_FALSE(file.atEnd());
      }
      EXPECT_EQ(file.readLine(), expected);
    }
    // A keyboard never reports its end, so the end checks are skipped for it.
    if (c.kind == SourceKind::kKeyboard) continue;
    EXPECT_TRUE(file.atEnd());
    // Reading past the end raises 62 and leaves the file at its end.
    EXPECT_EQ(raisedBy([&] { file.readLine(); }), 62);
    EXPECT_TRUE(file.atEnd());
  }
}

TEST(ReadLineFirstByte, ConsumesLikeReadLine) {
  for (const LineCase& c : lineCases()) {
    SCOPED_TRACE(c.name);
    TextInputFile file = memoryFile(c.bytes, c.kind);
    for (const std::string& expected : c.lines) {
      const std::optional<unsigned char> first = file.readLineFirstByte();
      // An empty line has no first byte, so the optional is empty.
      if (expected.empty()) {
        EXPECT_FALSE(first.has_value());
      } else {
        EXPECT_EQ(first, static_cast<unsigned char>(expected.front()));
      }
    }
    if (c.kind == SourceKind::kKeyboard) continue;
    EXPECT_TRUE(file.atEnd());
    EXPECT_EQ(raisedBy([&] { file.readLineFirstByte(); }), 62);
  }
}

// Deterministic byte soup of the bytes that matter, with lines that cross
// block boundaries and some that are too long: both readers must see the
// same lines, ends and errors.
TEST(ReadLineFirstByte, AgreesWithReadLineOnMixedBytes) {
  const char alphabet[] = {'A', 'B', '\r', '\n', '\0', '\x1A', ' ', '@'};
  // A fixed seed makes every run build the same 40 rounds, so a failure can be reproduced.
  std::uint32_t state = 12345;
  auto nextRandom = [&state] {
    state = state * 1103515245u + 12345u;
    return state >> 16;
  };
  for (int round = 0; round < 40; ++round) {
    std::string bytes;
    const std::size_t length = 1 + nextRandom() % 3000;
    for (std::size_t i = 0; i < length; ++i) {
      const std::uint32_t r = nextRandom();
      // Mostly ordinary bytes so that lines are long; never 26 in half of the rounds.
      const char byte = (r % 16 < 11) ? 'A' : alphabet[r % 8];
      // Even rounds turn each byte 26 into B, so half the rounds run to the real end of the bytes.
      bytes += (round % 2 == 0 && byte == '\x1A') ? 'B' : byte;
    }
    // Every fifth round gets a run three bytes over the limit, so both readers must raise the same
    // error at the same byte.
    if (round % 5 == 0) bytes.insert(bytes.size() / 2, std::string(kMaxTextLength + 3, 'L'));
    SCOPED_TRACE(round);
    TextInputFile lines = memoryFile(bytes);
    TextInputFile firsts = memoryFile(bytes);
    for (;;) {
      const bool end = lines.atEnd();
      ASSERT_EQ(firsts.atEnd(), end);
      if (end) break;
      std::string line;
      std::optional<unsigned char> first;
      const ErrorCode lineError = raisedBy([&] { line = lines.readLine(); });
      const ErrorCode firstError = raisedBy([&] { first = firsts.readLineFirstByte(); });
      ASSERT_EQ(firstError, lineError);
      // After an error both files have taken the same bytes, so the loop goes on to the next line.
      if (lineError != 0) continue;
      ASSERT_EQ(first.has_value(), !line.empty());
      if (first) {
        ASSERT_EQ(*first, static_cast<unsigned char>(line.front()));
      }
    }
  }
}

TEST(ReadLine, LinesAreLimitedTo32766Bytes) {
  struct LimitCase {
    const char* name;
    std::string bytes;
    ErrorCode error;
    std::vector<std::string> afterwards;
  };
  const std::string longest(kMaxTextLength, 'A');
  std::string withZeros = longest;
  // The ten zero bytes are dropped, so the line still sits exactly at the limit.
  withZeros.insert(100, std::string(10, '\0'));
  // With one byte too many, the extra A goes with the failed read, leaving \r\n as an empty line
  // and then B; with AZ, Z starts the next line. After the LF run the CR is text, so it is the
  // byte over the limit and is taken, leaving B.
  const LimitCase cases[] = {
      {"longest line", longest + "\r\nB\r\n", 0, {"B"}},
      {"zeros do not count", withZeros + "\rB\r", 0, {"B"}},
      {"one byte too long", longest + "A\r\nB\r\n", 5, {"", "B"}},
      {"two bytes too long", longest + "AZ\r\nB\r\n", 5, {"Z", "B"}},
      {"LF run too long", std::string(kMaxTextLength, '\n') + "\rB\r", 5, {"B"}},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case runs through both readers, which must fail and consume alike.
    for (const bool firstByteOnly : {false, true}) {
      TextInputFile file = memoryFile(c.bytes);
      std::string line;
      const ErrorCode error = raisedBy([&] {
        if (firstByteOnly) {
          file.readLineFirstByte();
        } else {
          line = file.readLine();
        }
      });
      EXPECT_EQ(error, c.error);
      if (error == 0 && !firstByteOnly) {
        EXPECT_EQ(line.size(), kMaxTextLength);
      }
      // The failed read took exactly the bytes up to the one that made the line too long.
      for (const std::string& expected : c.afterwards) EXPECT_EQ(file.readLine(), expected);
      EXPECT_TRUE(file.atEnd());
    }
  }
}

TEST(ReadLine, LineEndsAcrossBlockBoundaries) {
  // One byte short of a block, so the next byte is the last of the first block and the byte after
  // it begins the second.
  const std::string block(kInputBufferSize - 1, 'A');
  struct BoundaryCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
  };
  const BoundaryCase cases[] = {
      {"CR last of a block, LF first of the next", block + "\r\nB\r\n", {block, "B"}},
      {"CR last of a block, text next", block + "\rB", {block, "B"}},
      {"LF run across the boundary", block + "\n\n\rB\r", {block + "\n\n\rB"}},
      {"26 first of the next block", block + "A\x1A" "C\r\n", {block + "A"}},
      {"long line over three blocks", std::string(1300, 'x') + "\r\n", {std::string(1300, 'x')}},
  };
  for (const BoundaryCase& c : cases) {
    SCOPED_TRACE(c.name);
    TextInputFile file = memoryFile(c.bytes);
    for (const std::string& expected : c.lines) EXPECT_EQ(file.readLine(), expected);
    EXPECT_TRUE(file.atEnd());
  }
}

// A source that records what it is asked for and plays a script of byte
// runs and failures.
class ScriptedSource final : public ByteSource {
 public:
  using Step = std::variant<std::string, ErrorCode>;
  // The requests vector belongs to the test; the source keeps a reference, so the test can still
  // read it after the file takes ownership of the source.
  ScriptedSource(std::vector<Step> steps, SourceKind kind, std::vector<std::size_t>& requests)
      : steps_(std::move(steps)), kind_(kind), requests_(requests) {}
  SourceKind kind() const override { return kind_; }
  std::size_t fetch(std::span<unsigned char> buffer) override {
    requests_.push_back(buffer.size());
    // With no steps left it returns 0, which the reader takes as the end.
    if (steps_.empty()) return 0;
    if (const ErrorCode* error = std::get_if<ErrorCode>(&steps_.front())) {
      const ErrorCode code = *error;
      // The error step is removed before it is raised, so the next fetch continues with the
      // following step.
      steps_.erase(steps_.begin());
      raiseRunError(code);
    }
    std::string& bytes = std::get<std::string>(steps_.front());
    // Hands out at most the requested count and keeps any rest of the run for the next fetch.
    const std::size_t count = std::min(buffer.size(), bytes.size());
    std::copy_n(bytes.begin(), count, buffer.begin());
    bytes.erase(0, count);
    if (bytes.empty()) steps_.erase(steps_.begin());
    return count;
  }

 private:
  std::vector<Step> steps_;
  SourceKind kind_;
  std::vector<std::size_t>& requests_;
};

TEST(ReadLine, FetchesWholeBlocksFromFilesAndSingleBytesFromDevices) {
  std::vector<std::size_t> requests;
  TextInputFile disk(std::make_unique<ScriptedSource>(std::vector<ScriptedSource::Step>{std::string(1200, 'A')},
                                                      SourceKind::kDiskFile, requests),
                     "C:\\X");
  // The 1200 bytes arrive as 512, 512 and 176, and a fourth fetch is needed to see that nothing
  // follows.
  EXPECT_EQ(disk.readLine().size(), 1200u);
  EXPECT_EQ(requests, (std::vector<std::size_t>{512, 512, 512, 512}));  // the last brings nothing

  requests.clear();
  TextInputFile device(std::make_unique<ScriptedSource>(std::vector<ScriptedSource::Step>{"AB\r\n"s},
                                                        SourceKind::kCharacterDevice, requests),
                       "C:\\X");
  EXPECT_EQ(device.readLine(), "AB");
  // A device is read one byte at a time: A, B, CR, then the LF after it.
  EXPECT_EQ(requests, (std::vector<std::size_t>{1, 1, 1, 1}));

  requests.clear();
  TextInputFile keyboard(std::make_unique<ScriptedSource>(std::vector<ScriptedSource::Step>{"AB\r\n"s},
                                                          SourceKind::kKeyboard, requests),
                         "KYBD:");
  EXPECT_EQ(keyboard.readLine(), "AB");
  EXPECT_EQ(requests.size(), 3u);  // no look-ahead for an LF after the CR
}

TEST(ReadLine, AtEndFetchesTheBlockTheNextReadUses) {
  std::vector<std::size_t> requests;
  TextInputFile file(std::make_unique<ScriptedSource>(std::vector<ScriptedSource::Step>{"AB\r\n"s, "CD\r\n"s},
                                                      SourceKind::kDiskFile, requests),
                     "C:\\X");
  EXPECT_EQ(file.readLine(), "AB");
  EXPECT_FALSE(file.atEnd());
  // The first fetch took all of AB\r\n. The first atEnd fetched CD\r\n, and the second atEnd uses
  // that block without fetching again.
  EXPECT_EQ(requests.size(), 2u);
  EXPECT_FALSE(file.atEnd());
  EXPECT_EQ(requests.size(), 2u);
  EXPECT_EQ(file.readLine(), "CD");
  // This atEnd makes the third fetch, which returns 0.
  EXPECT_TRUE(file.atEnd());
  EXPECT_TRUE(file.atEnd());
  EXPECT_EQ(requests.size(), 3u);  // after the end nothing more is fetched
}

TEST(ReadLine, AFailedFetchLeavesTheFileOpenWithTheTakenBytesGone) {
  for (const ErrorCode code : {ErrorCode{57}, ErrorCode{70}, ErrorCode{75}}) {
    SCOPED_TRACE(code);
    std::vector<std::size_t> requests;
    TextInputFile file(std::make_unique<ScriptedSource>(std::vector<ScriptedSource::Step>{"AB"s, code, "CD\r"s},
                                                        SourceKind::kDiskFile, requests),
                       "C:\\X");
    // The failed fetch raises its code and loses the AB already taken, so the next read starts at
    // CD.
    EXPECT_EQ(raisedBy([&] { file.readLine(); }), code);
    EXPECT_EQ(file.readLine(), "CD");
    EXPECT_TRUE(file.atEnd());
  }
}

TEST(TextInputFile, KeyboardHasNoEndToAskAbout) {
  TextInputFile keyboard = memoryFile("A\r", SourceKind::kKeyboard);
  EXPECT_EQ(raisedBy([&] { keyboard.atEnd(); }), 5);
}

TEST(TextInputFile, ClosedOrMovedFromFileRefusesEveryRead) {
  TextInputFile closed = memoryFile("14\r\nAB\r\n");
  closed.close();
  TextInputFile movedFrom = memoryFile("14\r\nAB\r\n");
  TextInputFile taker = std::move(movedFrom);
  for (TextInputFile* file : {&closed, &movedFrom}) {
    EXPECT_FALSE(file->isOpen());
    // A closed file and a moved-from file both refuse every read with 52, while the file moved
    // into keeps the bytes.
    EXPECT_EQ(raisedBy([&] { file->atEnd(); }), 52);
    EXPECT_EQ(raisedBy([&] { file->readLine(); }), 52);
    EXPECT_EQ(raisedBy([&] { file->readLineFirstByte(); }), 52);
    EXPECT_EQ(raisedBy([&] { file->readInteger(); }), 52);
    EXPECT_EQ(raisedBy([&] { file->countLinesBeginningWith('@'); }), 52);
    file->close();  // closing again does nothing
    EXPECT_FALSE(file->isOpen());
  }
  EXPECT_EQ(taker.readLine(), "14");
}

}  // namespace
}  // namespace versecore
