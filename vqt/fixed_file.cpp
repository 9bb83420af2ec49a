/*
 * Wraps the old file's source in a source that gives the fixed file's bytes. Each fetch pulls 64
 * KiB blocks from the old source into a LineSplitter, whose callbacks on this object append the
 * fixed bytes to out_; fetch then hands out_ to the caller in pieces. index_ counts the old file's
 * lines, and only the lines before the plan's keptLineCount are written. The plan is held by
 * reference.
 */
#include "fixed_file.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "verse_build.h"
#include "versecore/text_input_file.h"

namespace vqt {
namespace {

class FixedSource final : public versecore::ByteSource, private LineSink {
 public:
  FixedSource(const FixPlan& plan, std::unique_ptr<versecore::ByteSource> old)
      : plan_(plan), old_(std::move(old)), splitter_(*this) {}

  versecore::SourceKind kind() const override { return versecore::SourceKind::kDiskFile; }

  std::size_t fetch(std::span<unsigned char> buffer) override {
    // Refills until there are bytes to give or the old file has ended; a block holding no line end
    // adds nothing, so the loop reads on. Zero is returned only after the end, once everything has
    // been given.
    while (given_ == out_.size() && !ended_) {
      out_.clear();
      given_ = 0;
      const std::size_t n = old_->fetch(block_);
      if (n == 0) {
        // Flushes a last line that has no line end.
        splitter_.finish();
        ended_ = true;
      } else {
        splitter_.feed(std::span<const unsigned char>(block_.data(), n));
      }
    }
    const std::size_t n = std::min(buffer.size(), out_.size() - given_);
    std::memcpy(buffer.data(), out_.data() + given_, n);
    given_ += n;
    return n;
  }

 private:
  bool kept() const { return index_ < plan_.keptLineCount; }

  // The line end of a kept line, and the "@" after the last one.
  void ended() {
    out_ += kLineEnd;
    // The "@" follows exactly the keptLineCount-th kept line, when the plan adds one.
    if (++index_ == plan_.keptLineCount && plan_.addTerminator) {
      out_ += versecore::kVerseTerminator;
      out_ += kLineEnd;
    }
  }

  void line(std::string_view text, LineEnd) override {
    if (!kept()) {
      ++index_;
      return;
    }
    // The count line is replaced whole by the plan's count, whatever it held.
    if (index_ == versecore::kHeaderLines - 1 && plan_.count) {
      out_ += *plan_.count;
    } else {
      const FixedLine fixed = fixLine(index_, text, plan_.convertAll);
      out_ += fixed.text ? std::string_view(*fixed.text) : text;
    }
    ended();
  }
  // Pieces of an over-long line are copied unchanged; fixLine never sees them.
  void longLinePiece(std::string_view piece) override {
    if (kept()) out_ += piece;
  }
  void longLineEnd(LineEnd) override {
    if (kept()) {
      ended();
    } else {
      // A dropped line still advances the count, so the index keeps matching the old file's lines.
      ++index_;
    }
  }
  // What follows the data is copied as it is, whether or not lines were dropped.
  void afterData(std::string_view bytes) override { out_ += bytes; }

  const FixPlan& plan_;
  std::unique_ptr<versecore::ByteSource> old_;
  LineSplitter splitter_;
  std::array<unsigned char, 65536> block_{};
  std::uint64_t index_ = 0;  // the old file's line in hand, from 0
  std::string out_;          // fixed bytes not yet given
  std::size_t given_ = 0;
  bool ended_ = false;
};

}  // namespace

std::unique_ptr<versecore::ByteSource> fixedFile(const FixPlan& plan, std::unique_ptr<versecore::ByteSource> old) {
  return std::make_unique<FixedSource>(plan, std::move(old));
}

}  // namespace vqt
