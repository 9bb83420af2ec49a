// OutputStream: standard output as a byte stream. Writes go out at once, in
// order; a failed or short write is ignored (a closed pipe included).
#pragma once

#include <string_view>

namespace versecore {

class OutputStream {
 public:
  virtual ~OutputStream() = default;
  virtual void write(std::string_view bytes) = 0;
};

}  // namespace versecore
