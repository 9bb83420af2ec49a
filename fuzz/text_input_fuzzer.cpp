// Fuzz target: TextInputFile reading over arbitrary bytes, in an order of
// readLine, readLineFirstByte, readInteger, readField and atEnd chosen by the
// input, checked against a byte-at-a-time model of the reading rules.
// Input: config byte (bits 0-1 the source kind, bits 2-4 how the source hands
// out its bytes, bits 5-7 all set: a long run of one byte in front of the
// data), the count (modulo 48)
// of operations, the operation bytes, then the file's bytes.
// Properties: every result and every error equals the model's (so the buffered
// fast path consumes exactly what the rules consume); only 5, 6, 13 and 62 are
// raised; a line holds no byte 0, on a disk file no byte 26, a CR only right
// after an LF, and at most 32766 bytes; readLineFirstByte, run on a second
// file in step, consumes the same as readLine and gives its first byte; once
// atEnd is true every read raises 62.
#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/byte_reader.h"
#include "core/number_field.h"
#include "fuzz_check.h"
#include "piecewise_source.h"
#include "versecore/ports/byte_source.h"
#include "versecore/random_source.h"
#include "versecore/text_input_file.h"

namespace {

using fuzzcheck::Outcome;
using fuzzcheck::outcomeOf;
using fuzzcheck::require;
using versecore::ErrorCode;
using versecore::SourceKind;

constexpr int kEnd = -1;
constexpr int kCr = '\r';
constexpr int kLf = '\n';

[[noreturn]] void modelRaise(ErrorCode code) { throw versecore::RunError{code, std::nullopt, {}}; }

std::vector<std::size_t> piecePattern(int choice) {
  switch (choice) {
    case 0: return {512};
    case 1: return {1};
    case 2: return {7, 500};
    case 3: return {511, 1, 512};
    case 4: return {3};
    case 5: return {256, 100, 1};
    case 6: return {13, 512};
    default: return {64};
  }
}

// The reading rules, one byte at a time, straight from their description.
class ReadingModel {
 public:
  ReadingModel(std::string bytes, SourceKind kind) : bytes_(std::move(bytes)), kind_(kind) {}

  bool atEnd() {
    if (kind_ == SourceKind::kKeyboard) modelRaise(5);
    if (!moreData_) return true;
    if (readByte() == kEnd) return true;
    unreadByte();
    return false;
  }

  std::string readLine() {
    std::string line;
    int byte = readByte();
    if (byte == kEnd) modelRaise(62);
    for (;;) {
      if (byte == kCr) {
        finishLineEnd();
        return line;
      }
      if (byte == kLf) {
        // The LFs of a run stay in the line; one CR right after them too.
        do {
          append(line, byte);
          byte = readByte();
          if (byte == kEnd) return line;
        } while (byte == kLf);
        if (byte != kCr) continue;
        append(line, byte);
      } else if (byte != 0) {
        append(line, byte);
      }
      byte = readByte();
      if (byte == kEnd) return line;
    }
  }

  std::string readField() {
    std::string field;
    int byte = readByte();
    while (byte == ' ') byte = readByte();
    if (byte == kEnd) modelRaise(62);
    for (;;) {
      if (byte == kCr) {
        finishLineEnd();
        return field;
      }
      if (byte == ',') return field;
      if (byte == ' ') break;
      if (byte == kLf) {
        do {
          append(field, byte);
          byte = readByte();
        } while (byte == kLf);
        if (byte == kCr) byte = readByte();  // skipped, not appended
        if (byte == kEnd) break;
        continue;
      }
      if (byte != 0) append(field, byte);
      byte = readByte();
      if (byte == kEnd) break;
    }
    byte = readByte();
    while (byte == ' ') byte = readByte();
    if (byte == kCr) {
      finishLineEnd();
    } else if (byte != ',' && byte != kEnd) {
      unreadByte();
    }
    return field;
  }

  std::int16_t readInteger() { return versecore::toInt16(versecore::parseNumber(readField())); }

 private:
  int readByte() {
    if (!moreData_) return kEnd;
    if (next_ == bytes_.size()) {
      moreData_ = false;
      return kEnd;
    }
    const auto byte = static_cast<unsigned char>(bytes_[next_]);
    if (byte == versecore::kEndOfDataByte && kind_ == SourceKind::kDiskFile) {
      moreData_ = false;
      return kEnd;
    }
    ++next_;
    return byte;
  }
  void unreadByte() { --next_; }
  void finishLineEnd() {
    if (kind_ == SourceKind::kKeyboard) return;
    const int byte = readByte();
    if (byte != kLf && byte != kEnd) unreadByte();
  }
  static void append(std::string& text, int byte) {
    if (text.size() == versecore::kMaxTextLength) modelRaise(5);
    text += static_cast<char>(byte);
  }

  std::string bytes_;
  std::size_t next_ = 0;
  bool moreData_ = true;
  SourceKind kind_;
};

void checkError(ErrorCode code) {
  if (code != 0) fuzzcheck::requireOneOf(code, {5, 6, 13, 62}, "reads raise only 5, 6, 13 or 62");
}

void checkLine(const std::string& line, SourceKind kind) {
  require(line.size() <= versecore::kMaxTextLength, "a line holds at most 32766 bytes");
  require(line.find('\0') == std::string::npos, "a line holds no byte 0");
  if (kind == SourceKind::kDiskFile) require(line.find('\x1a') == std::string::npos, "a disk line holds no byte 26");
  for (std::size_t i = line.find('\r'); i != std::string::npos; i = line.find('\r', i + 1)) {
    require(i > 0 && line[i - 1] == '\n', "a CR in a line follows an LF");
  }
}

std::optional<unsigned char> firstByteOf(const Outcome<std::string>& line) {
  if (line.error != 0 || line.value.empty()) return std::nullopt;
  return static_cast<unsigned char>(line.value.front());
}

// Reads a line from `whole` and only its first byte from `firstOnly`, which
// stand at the same place, and checks both against the model.
ErrorCode readLineInStep(versecore::TextInputFile& whole, versecore::TextInputFile& firstOnly, ReadingModel& model,
                    SourceKind kind) {
  const auto expected = outcomeOf([&] { return model.readLine(); });
  const auto line = outcomeOf([&] { return whole.readLine(); });
  const auto first = outcomeOf([&] { return firstOnly.readLineFirstByte(); });
  checkError(line.error);
  require(line == expected, "readLine gives what the rules give");
  require(first.error == line.error, "readLineFirstByte raises what readLine raises");
  if (line.error == 0) require(first.value == firstByteOf(line), "readLineFirstByte gives the line's first byte");
  if (line.error == 0) checkLine(line.value, kind);
  return line.error;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzcheck::InputBytes input(data, size);
  const std::uint8_t config = input.byte();
  const std::string operations = input.text(input.byte() % 48);
  std::string bytes = input.rest();

  static constexpr std::array<SourceKind, 4> kKinds = {SourceKind::kDiskFile, SourceKind::kDiskFile,
                                                      SourceKind::kCharacterDevice, SourceKind::kKeyboard};
  const SourceKind kind = kKinds[config & 3];
  if ((config & 0xE0) == 0xE0 && bytes.size() >= 2) {
    // A run that ends just below, at or just beyond the longest line.
    const std::size_t length = 32640 + static_cast<unsigned char>(bytes[1]);
    bytes = std::string(length, bytes[0]) + bytes.substr(2);
  }
  const std::vector<std::size_t> pieces = piecePattern((config >> 2) & 7);
  versecore::TextInputFile a(std::make_unique<testsupport::PiecewiseSource>(bytes, kind, pieces), "C:\\FUZZ.VQT");
  versecore::TextInputFile b(std::make_unique<testsupport::PiecewiseSource>(bytes, kind, pieces), "C:\\FUZZ.VQT");
  ReadingModel model(bytes, kind);

  bool endSeen = false;
  for (const char operation : operations) {
    switch (static_cast<unsigned char>(operation) % 5) {
      case 0:
      case 1: {
        const bool aWhole = static_cast<unsigned char>(operation) % 5 == 0;
        const ErrorCode error = aWhole ? readLineInStep(a, b, model, kind) : readLineInStep(b, a, model, kind);
        if (endSeen) require(error == 62, "after the end readLine raises 62");
        break;
      }
      case 2: {
        const auto expected = outcomeOf([&] { return model.readInteger(); });
        const auto first = outcomeOf([&] { return a.readInteger(); });
        const auto second = outcomeOf([&] { return b.readInteger(); });
        checkError(first.error);
        require(first == expected && second == expected, "readInteger gives what the rules give");
        if (endSeen) require(first.error == 62, "after the end readInteger raises 62");
        break;
      }
      case 3: {
        const auto expected = outcomeOf([&] { return model.readField(); });
        const auto first = outcomeOf([&] { return a.readField(); });
        const auto second = outcomeOf([&] { return b.readField(); });
        checkError(first.error);
        require(first == expected && second == expected, "readField gives what the rules give");
        if (endSeen) require(first.error == 62, "after the end readField raises 62");
        break;
      }
      default: {
        const auto expected = outcomeOf([&] { return model.atEnd(); });
        const auto first = outcomeOf([&] { return a.atEnd(); });
        const auto second = outcomeOf([&] { return b.atEnd(); });
        checkError(first.error);
        require(first == expected && second == expected, "atEnd gives what the rules give");
        if (kind == SourceKind::kKeyboard) require(first.error == 5, "atEnd on the keyboard raises 5");
        if (endSeen) require(first.error == 0 && first.value, "atEnd stays true");
        endSeen = endSeen || (first.error == 0 && first.value);
        break;
      }
    }
  }
  // Whatever is left reads the same from both files and the model.
  for (std::size_t i = 0; i <= bytes.size() + 1; ++i) {
    const auto expected = outcomeOf([&] { return model.readLine(); });
    const auto first = outcomeOf([&] { return a.readLine(); });
    const auto second = outcomeOf([&] { return b.readLine(); });
    require(first == expected && second == expected, "the rest of the data reads as the rules read it");
    if (endSeen) require(first.error == 62, "after the end readLine raises 62");
    if (expected.error != 0) break;
  }
  return 0;
}
