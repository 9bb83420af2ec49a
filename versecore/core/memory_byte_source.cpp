/*
 * Serves a held string through fetch, each call continuing where the last one stopped.
 */
#include "core/memory_byte_source.h"

#include <algorithm>
#include <utility>

namespace versecore {

MemoryByteSource::MemoryByteSource(std::string bytes, SourceKind kind) : bytes_(std::move(bytes)), kind_(kind) {}

std::size_t MemoryByteSource::fetch(std::span<unsigned char> buffer) {
  // next_ never passes bytes_.size(), so once everything is served count is 0.
  const std::size_t count = std::min(buffer.size(), bytes_.size() - next_);
  std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(next_), count, buffer.begin());
  next_ += count;
  return count;
}

}  // namespace versecore
