// OutputStream: standard output as a byte stream. Writes go out at once, in
// order; a failed or short write is ignored (a closed pipe included). A port:
// the host's standard output implements it.
#pragma once

#include <string_view>

namespace versecore {

class OutputStream {
 public:
  virtual ~OutputStream() = default;
  virtual void write(std::string_view bytes) = 0;
};

}  // namespace versecore
