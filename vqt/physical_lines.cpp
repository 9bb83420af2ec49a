#include "physical_lines.h"

#include "text_runs.h"
#include "versecore/text_input_file.h"

namespace vqt {
namespace {

// A byte that leaves a line as empty as it was: a blank, a tab, a byte 0.
bool isBlankByte(unsigned char byte) { return byte == ' ' || byte == '\t' || byte == 0; }

}  // namespace

void PhysicalLines::startLineAt(std::uint64_t offset) {
  starts_.push_back({offset, nextLine_++});
  lastStart_ = offset;
}

void PhysicalLines::feed(std::span<const unsigned char> bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    if (endOfData_) {
      fed_ += bytes.size() - i;
      return;
    }
    if (state_ == State::kText) {
      // A run of bytes that end no line, taken at once.
      const std::size_t j = i + lineTextRun(bytes.data() + i, bytes.size() - i);
      // Its last byte that is not a blank, a tab or a byte 0.
      std::size_t textEnd = j;
      while (textEnd > i && isBlankByte(bytes[textEnd - 1])) --textEnd;
      if (textEnd > i) endOfText_ = fed_ + (textEnd - i);
      fed_ += j - i;
      i = j;
      if (i == bytes.size()) return;
    }
    const unsigned char byte = bytes[i++];
    const std::uint64_t at = fed_++;
    if (endOfData_) continue;
    if (byte == versecore::kEndOfDataByte) {
      endOfData_ = at;
      finish();
      continue;
    }
    switch (state_) {
      case State::kText:
        break;
      case State::kAfterCr:
        if (byte == '\n') {
          startLineAt(at + 1);
          state_ = State::kText;
          continue;
        }
        if (byte == '\r') {
          state_ = State::kAfterCrCr;
          continue;
        }
        startLineAt(at);  // a CR alone
        state_ = State::kText;
        break;
      case State::kAfterCrCr:
        if (byte == '\n') {  // CR CR LF: one line end
          startLineAt(at + 1);
          state_ = State::kText;
          continue;
        }
        startLineAt(crOffset_ + 1);  // the first CR alone; the second may begin CR CR LF
        crOffset_ += 1;
        if (byte == '\r') continue;
        startLineAt(at);
        state_ = State::kText;
        break;
    }
    if (byte == '\r') {
      crOffset_ = at;
      state_ = State::kAfterCr;
    } else if (byte == '\n') {
      startLineAt(at + 1);
    } else if (!isBlankByte(byte)) {
      endOfText_ = at + 1;
    }
  }
}

void PhysicalLines::finish() {
  const std::uint64_t end = endOfData_.value_or(fed_);
  if (state_ == State::kAfterCrCr) {
    startLineAt(crOffset_ + 1);
    startLineAt(end);
  } else if (state_ == State::kAfterCr) {
    startLineAt(end);
  }
  state_ = State::kText;
  // A line start at the very end of the data begins no line.
  const std::uint64_t begun = nextLine_ - 1;
  lineCount_ = end == 0 ? 0 : (lastStart_ == end && begun > 1 ? begun - 1 : begun);
}

TextPlace PhysicalLines::placeOf(std::uint64_t offset) {
  while (!starts_.empty() && starts_.front().offset <= offset) {
    current_ = starts_.front();
    starts_.pop_front();
  }
  return {offset, current_.line, offset - current_.offset + 1};
}

}  // namespace vqt
