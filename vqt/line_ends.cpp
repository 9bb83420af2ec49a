/*
 * Drives a LineHandler through the line ends of bytes fed in pieces. `feed` hands runs of line
 * text on whole and steps through CR, CR CR and LF with `state_`, so a CR at a piece's end waits
 * for the next piece. A byte 26 settles any pending ends through `endOfData`, and from then on
 * everything goes to `afterData`. `finish` does the same settling when no byte 26 came.
 */
#include "line_ends.h"

#include "text_runs.h"
#include "versecore/text_input_file.h"

namespace vqt {

// Clearing `inLine_` keeps `endOfData` from ending an empty line again with kNone.
void LineEndFollower::end(LineEnd end) {
  handler_.lineEnd(end);
  inLine_ = false;
}

// The line ends pending where the data ends.
void LineEndFollower::endOfData() {
  // One or two CRs still waiting end as CRs alone. A line ends with kNone only when it holds text.
  switch (state_) {
    case State::kAfterCr:
      end(LineEnd::kCr);
      break;
    case State::kAfterCrCr:
      end(LineEnd::kCr);
      end(LineEnd::kCr);
      break;
    case State::kText:
      if (inLine_) end(LineEnd::kNone);
      break;
  }
  state_ = State::kText;
}

void LineEndFollower::feed(std::span<const unsigned char> bytes) {
  const auto view = [&](std::size_t from, std::size_t to) {
    return std::string_view(reinterpret_cast<const char*>(bytes.data()) + from, to - from);
  };
  std::size_t i = 0;
  while (i < bytes.size()) {
    if (ended_) {
      handler_.afterData(view(i, bytes.size()));
      return;
    }
    if (state_ == State::kText) {
      // A run of bytes that end no line, taken at once.
      bool plain = true;
      const std::size_t j = i + lineTextRun(bytes.data() + i, bytes.size() - i, plain);
      if (j > i) {
        handler_.text(view(i, j), plain);
        inLine_ = true;
      }
      i = j;
      if (i == bytes.size()) return;
    }
    const unsigned char byte = bytes[i];
    // The byte 26 is not consumed: the loop comes back with `ended_` set and hands it on first to
    // `afterData`.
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
          // A byte that stops the run and is neither CR nor 26 ends the line as an LF alone.
          end(LineEnd::kLf);
        }
        break;
      case State::kAfterCr:
        if (byte == '\n') {
          end(LineEnd::kCrLf);
          state_ = State::kText;
        } else if (byte == '\r') {
          state_ = State::kAfterCrCr;
        } else {
          end(LineEnd::kCr);
          state_ = State::kText;
          // The byte is taken again in the text state: "a\rb" gives "a" ended by kCr, then "b".
          --i;  // the byte begins the next line
        }
        break;
      case State::kAfterCrCr:
        if (byte == '\n') {
          end(LineEnd::kCrCrLf);
          state_ = State::kText;
        } else if (byte == '\r') {
          // The first CR ends a line alone; the other two may begin CR CR LF.
          end(LineEnd::kCr);
        } else {
          end(LineEnd::kCr);
          end(LineEnd::kCr);
          state_ = State::kText;
          --i;
        }
        break;
    }
  }
}

void LineEndFollower::finish() {
  // After a byte 26 the ends were already settled there, so nothing is ended twice.
  if (!ended_) endOfData();
  ended_ = true;
}

}  // namespace vqt
