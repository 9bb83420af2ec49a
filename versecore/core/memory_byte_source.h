// MemoryByteSource: a ByteSource that serves bytes held in memory, as a disk
// file (blocks, byte 26 ends the data) or as a device: for vqt, which reads
// the verse file it holds in memory, and for the tests and fuzz
// targets that read text without touching the host.
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "versecore/ports/byte_source.h"

namespace versecore {

class MemoryByteSource final : public ByteSource {
 public:
  explicit MemoryByteSource(std::string bytes, SourceKind kind = SourceKind::kDiskFile);
  SourceKind kind() const override { return kind_; }
  std::size_t fetch(std::span<unsigned char> buffer) override;

 private:
  std::string bytes_;
  std::size_t next_ = 0;
  SourceKind kind_;
};

}  // namespace versecore
