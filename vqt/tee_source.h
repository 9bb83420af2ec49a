// TeeSource: a ByteSource that hands on the bytes of another one and shows
// every piece, as it passes, to an observer (a digest, a line follower), so
// that one read of a file serves two purposes.
#pragma once

#include <functional>
#include <span>

#include "versecore/ports/byte_source.h"

namespace vqt {

class TeeSource final : public versecore::ByteSource {
 public:
  using Observer = std::function<void(std::span<const unsigned char>)>;
  TeeSource(versecore::ByteSource& inner, Observer observer) : inner_(inner), observer_(std::move(observer)) {}
  versecore::SourceKind kind() const override { return inner_.kind(); }
  std::size_t fetch(std::span<unsigned char> buffer) override {
    const std::size_t n = inner_.fetch(buffer);
    observer_(buffer.first(n));
    return n;
  }

 private:
  versecore::ByteSource& inner_;
  Observer observer_;
};

}  // namespace vqt
