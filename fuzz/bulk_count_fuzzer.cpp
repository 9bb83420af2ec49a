// Fuzz target: TextInputFile::countLinesBeginningWith against the line by
// line loop it stands for (atEnd, then readLineFirstByte), on two files over
// the same arbitrary bytes.
// Input: config byte (bits 0-1 the byte counted: "@", "A", LF or the next
// input byte; bits 2-4 how the source hands out its bytes; bits 5-6 lines
// read before counting; bit 7 a long run of one byte in front of the data),
// the number of the fetch that fails (0 for none), then the file's bytes.
// Properties: both give the same count, raise the same error, and leave the
// rest of the data to read exactly alike.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/byte_reader.h"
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
  return 0;
}
