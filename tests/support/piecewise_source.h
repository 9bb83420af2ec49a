// PiecewiseSource: a byte source for tests and fuzz targets that hands out
// its bytes in pieces of given sizes, as a file, a pipe or a device may, and
// can fail one chosen fetch.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "versecore/error_code.h"
#include "versecore/ports/byte_source.h"
#include "versecore/run_error.h"

namespace testsupport {

// Hands out its bytes in pieces whose sizes repeat `pieces` (each at least
// 1, at most what is asked for); fetch number `failingFetch` (counting from
// 1; 0 for none) raises 75 and hands out nothing.
class PiecewiseSource final : public versecore::ByteSource {
 public:
  PiecewiseSource(std::string bytes, versecore::SourceKind kind, std::vector<std::size_t> pieces,
                  std::size_t failingFetch = 0)
      : bytes_(std::move(bytes)), kind_(kind), pieces_(std::move(pieces)), failingFetch_(failingFetch) {}

  versecore::SourceKind kind() const override { return kind_; }
  std::size_t fetch(std::span<unsigned char> buffer) override {
    ++fetches_;
    if (fetches_ == failingFetch_) versecore::raiseRunError(versecore::errors::kPathFileAccessError);
    const std::size_t piece = pieces_[(fetches_ - 1) % pieces_.size()];
    const std::size_t count = std::min({buffer.size(), bytes_.size() - next_, piece});
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(next_), count, buffer.begin());
    next_ += count;
    return count;
  }

 private:
  std::string bytes_;
  versecore::SourceKind kind_;
  std::vector<std::size_t> pieces_;
  std::size_t failingFetch_;
  std::size_t next_ = 0;
  std::size_t fetches_ = 0;
};

}  // namespace testsupport
