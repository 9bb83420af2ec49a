// CaptureStream: an OutputStream that keeps every byte written, for tests that
// check the exact bytes of the output-stream target.
#pragma once

#include <string>
#include <string_view>

#include "versecore/ports/output_stream.h"

namespace testsupport {

class CaptureStream final : public versecore::OutputStream {
 public:
  void write(std::string_view bytes) override { bytes_.append(bytes); }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

}  // namespace testsupport
