#include "appended_file.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace vqt {
namespace {

// The old file's parts, in order, up to the offset each ends at.
enum class Part { kHead, kCountLine, kBody, kTrailing, kTail, kDone };

class AppendedSource final : public versecore::ByteSource {
 public:
  AppendedSource(std::unique_ptr<versecore::ByteSource> old, const VerseFileReading& reading, std::string verses, int count)
      : old_(std::move(old)), count_(std::to_string(count)), verses_(std::move(verses)) {
    countStart_ = reading.count.start.offset;
    countEnd_ = std::max(countStart_, reading.count.end.offset);
    keep_ = std::max(countEnd_, reading.trailingBlank ? reading.trailingBegin.offset : reading.dataEnd);
    dataEnd_ = std::max(keep_, reading.dataEnd);
  }

  versecore::SourceKind kind() const override { return versecore::SourceKind::kDiskFile; }

  std::size_t fetch(std::span<unsigned char> buffer) override {
    std::size_t out = 0;
    while (out < buffer.size()) {
      if (given_ < pending_.size()) {
        const std::size_t n = std::min(buffer.size() - out, pending_.size() - given_);
        std::memcpy(buffer.data() + out, pending_.data() + given_, n);
        given_ += n;
        out += n;
        continue;
      }
      pending_.clear();
      given_ = 0;
      settle(false);
      if (!pending_.empty()) continue;
      if (part_ == Part::kDone) break;
      if (next_ == held_) {
        next_ = 0;
        held_ = old_->fetch(block_);
        if (held_ == 0) {
          settle(true);
          continue;
        }
      }
      out += take(buffer.subspan(out));
    }
    return out;
  }

 private:
  // Moves on from each part whose end is reached (or, at the end of the old
  // file, every part), writing what comes between parts.
  void settle(bool atEnd) {
    const auto reached = [&](std::uint64_t end) { return atEnd || at_ >= end; };
    if (part_ == Part::kHead && reached(countStart_)) {
      pending_ += count_;
      part_ = Part::kCountLine;
    }
    if (part_ == Part::kCountLine && reached(countEnd_)) part_ = Part::kBody;
    if (part_ == Part::kBody && reached(keep_)) {
      if (at_ > 0 && lastKept_ != '\r' && lastKept_ != '\n') pending_ += kLineEnd;
      pending_ += verses_;
      part_ = Part::kTrailing;
    }
    if (part_ == Part::kTrailing && reached(dataEnd_)) part_ = Part::kTail;
    if (part_ == Part::kTail && atEnd) part_ = Part::kDone;
  }

  // Copies or skips old bytes of the part in hand into `buffer`; the number
  // copied.
  std::size_t take(std::span<unsigned char> buffer) {
    const unsigned char* bytes = block_.data() + next_;
    const std::size_t ahead = held_ - next_;
    std::size_t n = 0;
    std::size_t copied = 0;
    switch (part_) {
      case Part::kHead:
      case Part::kBody:
      case Part::kTail: {
        const std::uint64_t end = part_ == Part::kHead ? countStart_ : part_ == Part::kBody ? keep_ : UINT64_MAX;
        n = static_cast<std::size_t>(std::min<std::uint64_t>({ahead, end - at_, buffer.size()}));
        std::memcpy(buffer.data(), bytes, n);
        copied = n;
        break;
      }
      case Part::kCountLine:
        // The count field's line ends at its line end or where the field ends.
        while (n < ahead && at_ + n < countEnd_ && bytes[n] != '\r' && bytes[n] != '\n') ++n;
        if (n < ahead && at_ + n < countEnd_) part_ = Part::kBody;
        break;
      case Part::kTrailing:
        n = static_cast<std::size_t>(std::min<std::uint64_t>(ahead, dataEnd_ - at_));
        break;
      case Part::kDone:
        break;
    }
    if (n > 0 && at_ < keep_) lastKept_ = bytes[std::min<std::uint64_t>(n, keep_ - at_) - 1];
    next_ += n;
    at_ += n;
    return copied;
  }

  std::unique_ptr<versecore::ByteSource> old_;
  std::string count_;
  std::string verses_;
  std::uint64_t countStart_ = 0, countEnd_ = 0, keep_ = 0, dataEnd_ = 0;
  Part part_ = Part::kHead;
  std::array<unsigned char, 65536> block_{};
  std::size_t held_ = 0;
  std::size_t next_ = 0;
  std::uint64_t at_ = 0;  // the old file's offset of block_[next_]
  unsigned char lastKept_ = 0;
  std::string pending_;   // bytes written between parts, not yet given
  std::size_t given_ = 0;
};

}  // namespace

std::unique_ptr<versecore::ByteSource> appendedFile(std::unique_ptr<versecore::ByteSource> old, const VerseFileReading& reading,
                                                    const std::vector<VerseLines>& verses, int count) {
  return std::make_unique<AppendedSource>(std::move(old), reading, versesText(verses), count);
}

}  // namespace vqt
