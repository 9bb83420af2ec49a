// Helpers that hold TextInputFile::countLinesBeginningWith against the line
// by line loop it stands for: a source that hands out its bytes in pieces of
// given sizes and may fail one fetch, the two ways of counting, and a record
// of what is left to read afterwards, so that two files can be compared for
// the count, the error raised and the place where reading stopped.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "piecewise_source.h"
#include "versecore/error_code.h"
#include "versecore/ports/byte_source.h"
#include "versecore/run_error.h"
#include "versecore/text_input_file.h"

namespace testsupport {

struct CountOutcome {
  std::uint64_t count = 0;
  versecore::ErrorCode error = 0;
  std::string rest;  // what reading line by line finds afterwards
  friend bool operator==(const CountOutcome&, const CountOutcome&) = default;
};

// The lines readLine still returns, each in brackets, then "<end>" when
// atEnd turns true, or the error that stops the reading.
inline std::string restOf(versecore::TextInputFile& file) {
  std::string rest;
  for (;;) {
    try {
      if (file.atEnd()) return rest.append("<end>");
    } catch (const versecore::RunError& error) {
      return rest.append("<atEnd raised ").append(std::to_string(error.code)).append(">");
    }
    try {
      const std::string line = file.readLine();
      rest.append("[").append(line).append("]");
    } catch (const versecore::RunError& error) {
      rest.append("<raised ").append(std::to_string(error.code)).append(">");
    }
  }
}

template <class Count>
CountOutcome outcomeOf(versecore::TextInputFile& file, Count&& count) {
  CountOutcome outcome;
  try {
    outcome.count = std::forward<Count>(count)();
  } catch (const versecore::RunError& error) {
    outcome.error = error.code;
  }
  outcome.rest = restOf(file);
  return outcome;
}

inline CountOutcome countAtOnce(versecore::TextInputFile& file, unsigned char first) {
  return outcomeOf(file, [&] { return file.countLinesBeginningWith(first); });
}

// The loop that countLinesBeginningWith stands for.
inline CountOutcome countLineByLine(versecore::TextInputFile& file, unsigned char first) {
  return outcomeOf(file, [&] {
    std::uint64_t count = 0;
    while (!file.atEnd()) {
      if (file.readLineFirstByte() == first) ++count;
    }
    return count;
  });
}

}  // namespace testsupport
