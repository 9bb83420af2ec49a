// ViewSource: a ByteSource over bytes held by the caller, served without a
// copy, as a disk file's bytes; HeldSource: the same over bytes it owns;
// readAll: the other way, a source's bytes held whole (for small files and
// tests).
#pragma once

#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "versecore/ports/byte_source.h"

namespace vqt {

class ViewSource final : public versecore::ByteSource {
 public:
  explicit ViewSource(std::string_view bytes) : bytes_(bytes) {}
  versecore::SourceKind kind() const override { return versecore::SourceKind::kDiskFile; }
  std::size_t fetch(std::span<unsigned char> buffer) override {
    const std::size_t n = std::min(buffer.size(), bytes_.size() - next_);
    std::memcpy(buffer.data(), bytes_.data() + next_, n);
    next_ += n;
    return n;
  }

 private:
  std::string_view bytes_;
  std::size_t next_ = 0;
};

class HeldSource final : public versecore::ByteSource {
 public:
  explicit HeldSource(std::string bytes) : bytes_(std::move(bytes)), view_(bytes_) {}
  HeldSource(const HeldSource&) = delete;
  HeldSource& operator=(const HeldSource&) = delete;
  versecore::SourceKind kind() const override { return view_.kind(); }
  std::size_t fetch(std::span<unsigned char> buffer) override { return view_.fetch(buffer); }

 private:
  std::string bytes_;
  ViewSource view_;
};

inline std::string readAll(versecore::ByteSource& source) {
  std::string bytes;
  unsigned char block[65536];
  while (const std::size_t n = source.fetch(block)) bytes.append(reinterpret_cast<const char*>(block), n);
  return bytes;
}

}  // namespace vqt
