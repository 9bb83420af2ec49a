#include "line_scan.h"

#include "text_runs.h"
#include "versecore/text_input_file.h"

namespace vqt {

void LineSplitter::text(std::string_view run) {
  held_ += run;
  if (held_.size() > kHeldLine) {
    long_ = true;
    sink_.longLinePiece(held_);
    held_.clear();
  }
}

void LineSplitter::endLine(LineEnd end) {
  if (long_) {
    if (!held_.empty()) sink_.longLinePiece(held_);
    sink_.longLineEnd(end);
  } else {
    sink_.line(held_, end);
  }
  held_.clear();
  long_ = false;
}

// The line ends pending at the end of the data; a line without one ends
// there.
void LineSplitter::endOfData() {
  switch (state_) {
    case State::kAfterCr:
      endLine(LineEnd::kCr);
      break;
    case State::kAfterCrCr:
      endLine(LineEnd::kCr);
      endLine(LineEnd::kCr);
      break;
    case State::kText:
      if (long_ || !held_.empty()) endLine(LineEnd::kNone);
      break;
  }
  state_ = State::kText;
}

void LineSplitter::feed(std::span<const unsigned char> bytes) {
  const auto view = [&](std::size_t from, std::size_t to) {
    return std::string_view(reinterpret_cast<const char*>(bytes.data()) + from, to - from);
  };
  std::size_t i = 0;
  while (i < bytes.size()) {
    if (ended_) {
      sink_.afterData(view(i, bytes.size()));
      return;
    }
    if (state_ == State::kText) {
      // A run of bytes that end no line, taken at once.
      const std::size_t j = i + lineTextRun(bytes.data() + i, bytes.size() - i);
      if (j > i) text(view(i, j));
      i = j;
      if (i == bytes.size()) return;
    }
    const unsigned char byte = bytes[i];
    if (byte == versecore::kEndOfDataByte) {
      endOfData();
      ended_ = true;
      continue;
    }
    ++i;
    switch (state_) {
      case State::kText:
        if (byte == '\r') {
          state_ = State::kAfterCr;
        } else {
          endLine(LineEnd::kLf);
        }
        break;
      case State::kAfterCr:
        if (byte == '\n') {
          endLine(LineEnd::kCrLf);
          state_ = State::kText;
        } else if (byte == '\r') {
          state_ = State::kAfterCrCr;
        } else {
          endLine(LineEnd::kCr);
          state_ = State::kText;
          --i;  // the byte begins the next line
        }
        break;
      case State::kAfterCrCr:
        if (byte == '\n') {
          endLine(LineEnd::kCrCrLf);
          state_ = State::kText;
        } else if (byte == '\r') {
          // The first CR ends a line alone; the other two may begin CR CR LF.
          endLine(LineEnd::kCr);
        } else {
          endLine(LineEnd::kCr);
          endLine(LineEnd::kCr);
          state_ = State::kText;
          --i;
        }
        break;
    }
  }
}

void LineSplitter::finish() {
  if (!ended_) endOfData();
  ended_ = true;
}

}  // namespace vqt
