// FailingReadHost: the recording file host, but the verse file's opening
// number `failingOpen` (from 1) gives a source whose reads fail (EIO) after
// a few pieces, as a disk that fails midway would.
#pragma once

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "piecewise_source.h"
#include "recording_file_host.h"
#include "vqt_test_support.h"

namespace vqttest {

class FailingReadHost final : public RecordingFileHost {
 public:
  explicit FailingReadHost(int failingOpen) : failingOpen_(failingOpen) {}
  int openForReading(const std::string& p, std::unique_ptr<versecore::ByteSource>& s) override {
    if (p.ends_with("VORQUOTE.VQT") && ++opened_ == failingOpen_) {
      s = std::make_unique<FailAfter>(vqttest::readFile(p));
      return 0;
    }
    return RecordingFileHost::openForReading(p, s);
  }
  int opened() const { return opened_; }

 private:
  // Five bytes a fetch, three fetches, then the error.
  class FailAfter final : public versecore::ByteSource {
   public:
    explicit FailAfter(std::string bytes) : inner_(std::move(bytes), versecore::SourceKind::kDiskFile, {5}) {}
    versecore::SourceKind kind() const override { return inner_.kind(); }
    std::size_t fetch(std::span<unsigned char> buffer) override {
      if (++fetches_ > 3) throw vqt::ReadFailed{EIO};
      return inner_.fetch(buffer);
    }

   private:
    testsupport::PiecewiseSource inner_;
    int fetches_ = 0;
  };
  int failingOpen_;
  int opened_ = 0;
};

}  // namespace vqttest
