// Helpers shared by the input-file tests: catching the number of a raised
// RunError, and text input files over bytes held in memory.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "core/byte_reader.h"
#include "core/memory_byte_source.h"
#include "versecore/run_error.h"
#include "versecore/text_input_file.h"

namespace versecore::testing {

// The code that `action` raises, or 0 when it raises nothing.
template <class Action>
ErrorCode raisedBy(Action&& action) {
  try {
    std::forward<Action>(action)();
  } catch (const RunError& error) {
    return error.code;
  }
  return 0;
}

inline TextInputFile memoryFile(std::string bytes, SourceKind kind = SourceKind::kDiskFile) {
  return TextInputFile(std::make_unique<MemoryByteSource>(std::move(bytes), kind), "C:\\TEST.VQT");
}

}  // namespace versecore::testing
