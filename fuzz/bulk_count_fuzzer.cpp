// Fuzz target: TextInputFile::countLinesBeginningWith against the line by
// line loop it stands for (atEnd, then readLineFirstByte), on two files over
// the same arbitrary bytes.
// Input: config byte (bits 0-1 the byte counted: "@", "A", LF or the next
// input byte; bits 2-4 how the source hands out its bytes; bits 5-6 lines
// read before counting; bit 7 a long run of one byte in front of the data),
// the number of the fetch that fails (0 for none), then the file's bytes.
// Properties: both give the same count, raise the same error, and leave the
// rest of the data to read exactly alike; and the line counter under it
// counts the bytes alike with every instruction set the processor has.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/byte_reader.h"
#include "core/line_start_counter.h"
#include "fuzz_check.h"
#include "line_count_check.h"
#include "versecore/ports/byte_source.h"
#include "versecore/text_input_file.h"

namespace {

using versecore::SourceKind;

std::vector<std::size_t> piecePattern(int choice) {
  switch (choice) {
    case 0:
    case 1:
    case 2: return {versecore::kInputBufferSize};
    case 3: return {1};
    case 4: return {7, 500};
    case 5: return {511, 1, 512};
    case 6: return {64, 63, 65};
    default: return {300};
  }
}

versecore::TextInputFile fileOf(const std::string& bytes, const std::vector<std::size_t>& pieces,
                                std::size_t failingFetch, int linesReadBefore) {
  versecore::TextInputFile file(
      std::make_unique<testsupport::PiecewiseSource>(bytes, SourceKind::kDiskFile, pieces, failingFetch),
      "C:\\FUZZ.VQT");
  for (int i = 0; i < linesReadBefore; ++i) {
    try {
      if (file.atEnd()) break;
      file.readLine();
    } catch (const versecore::RunError&) {
      break;
    }
  }
  return file;
}

struct CounterOutcome {
  std::uint64_t count = 0;
  versecore::LineStartCounter::Stop stop = versecore::LineStartCounter::Stop::kNone;
  std::size_t taken = 0;
  bool operator==(const CounterOutcome&) const = default;
};

// The counter alone over `bytes` in the given pieces, up to where it stops.
CounterOutcome counterOutcome(const std::string& bytes, unsigned char first, const std::vector<std::size_t>& pieces,
                              versecore::LaneInstructions instructions) {
  versecore::LineStartCounter counter(first, instructions);
  CounterOutcome outcome;
  for (std::size_t piece = 0; outcome.taken < bytes.size(); ++piece) {
    const std::size_t size = std::min(pieces[piece % pieces.size()], bytes.size() - outcome.taken);
    const auto taken = counter.take(
        std::span(reinterpret_cast<const unsigned char*>(bytes.data()) + outcome.taken, size));
    outcome.taken += taken.bytes;
    outcome.stop = taken.stop;
    if (taken.stop != versecore::LineStartCounter::Stop::kNone) break;
  }
  outcome.count = counter.count();
  return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzcheck::InputBytes input(data, size);
  const std::uint8_t config = input.byte();
  const std::size_t failingFetch = input.byte();
  static constexpr unsigned char kFirsts[] = {'@', 'A', '\n'};
  const unsigned char first = (config & 3) == 3 ? input.byte() : kFirsts[config & 3];
  std::string bytes = input.rest();
  if ((config & 0x80) != 0 && bytes.size() >= 2) {
    // A run that ends just below, at or just beyond the longest line.
    const std::size_t length = 32640 + static_cast<unsigned char>(bytes[1]);
    bytes = std::string(length, bytes[0]) + bytes.substr(2);
  }
  const std::vector<std::size_t> pieces = piecePattern((config >> 2) & 7);
  const int linesReadBefore = (config >> 5) & 3;

  versecore::TextInputFile atOnce = fileOf(bytes, pieces, failingFetch, linesReadBefore);
  versecore::TextInputFile lineByLine = fileOf(bytes, pieces, failingFetch, linesReadBefore);
  const testsupport::CountOutcome expected = testsupport::countLineByLine(lineByLine, first);
  const testsupport::CountOutcome actual = testsupport::countAtOnce(atOnce, first);
  fuzzcheck::require(actual.count == expected.count, "the count equals the loop's");
  fuzzcheck::require(actual.error == expected.error, "the error equals the loop's");
  fuzzcheck::require(actual.rest == expected.rest, "the rest of the data reads as after the loop");

  using versecore::LaneInstructions;
  const CounterOutcome plain = counterOutcome(bytes, first, pieces, LaneInstructions::kPortable);
  for (const LaneInstructions instructions :
       {LaneInstructions::kSse2, LaneInstructions::kAvx2, LaneInstructions::kAvx512}) {
    if (!versecore::LineStartCounter::available(instructions)) continue;
    fuzzcheck::require(counterOutcome(bytes, first, pieces, instructions) == plain,
                       "every instruction set counts as plain C++");
  }
  return 0;
}
