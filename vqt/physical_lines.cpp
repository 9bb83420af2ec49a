#include "physical_lines.h"

namespace vqt {
namespace {

// A byte that leaves a line as empty as it was: a blank, a tab, a byte 0.
bool isBlankByte(char byte) { return byte == ' ' || byte == '\t' || byte == 0; }

// The bytes each kind of line end takes.
std::uint64_t lengthOf(LineEnd end) {
  switch (end) {
    case LineEnd::kCrLf: return 2;
    case LineEnd::kCrCrLf: return 3;
    case LineEnd::kCr:
    case LineEnd::kLf: return 1;
    case LineEnd::kNone: break;
  }
  return 0;
}

}  // namespace

void PhysicalLines::text(std::string_view run, bool) {
  // Its last byte that is not a blank, a tab or a byte 0.
  std::size_t textEnd = run.size();
  while (textEnd > 0 && isBlankByte(run[textEnd - 1])) --textEnd;
  if (textEnd > 0) endOfText_ = fed_ + textEnd;
  fed_ += run.size();
}

void PhysicalLines::lineEnd(LineEnd end) {
  if (end == LineEnd::kNone) return;
  fed_ += lengthOf(end);
  starts_.push_back({fed_, nextLine_++});
  lastStart_ = fed_;
}

void PhysicalLines::afterData(std::string_view bytes) {
  if (!endOfData_) endOfData_ = fed_;
  fed_ += bytes.size();
}

void PhysicalLines::finish() {
  follower_.finish();
  const std::uint64_t end = endOfData_.value_or(fed_);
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
