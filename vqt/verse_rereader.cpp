#include "verse_rereader.h"

#include <algorithm>
#include <span>

#include "versecore/ports/byte_source.h"
#include "versecore/run_error.h"
#include "versecore/text_input_file.h"

namespace vqt {

// The bytes from `begin` to `end` of the owner's source, reached by reading
// forward from where it stands.
class VerseRereader::Slice final : public versecore::ByteSource {
 public:
  Slice(VerseRereader& owner, std::uint64_t begin, std::uint64_t end) : owner_(owner), begin_(begin), end_(end) {}
  versecore::SourceKind kind() const override { return versecore::SourceKind::kDiskFile; }
  std::size_t fetch(std::span<unsigned char> buffer) override {
    std::uint64_t& at = owner_.at_;
    versecore::ByteSource& source = *owner_.source_;
    while (at < begin_) {
      const std::size_t n = source.fetch(buffer.first(std::min<std::uint64_t>(buffer.size(), begin_ - at)));
      if (n == 0) return 0;
      at += n;
    }
    if (at >= end_) return 0;
    const std::size_t n = source.fetch(buffer.first(std::min<std::uint64_t>(buffer.size(), end_ - at)));
    at += n;
    return n;
  }

 private:
  VerseRereader& owner_;
  std::uint64_t begin_;
  std::uint64_t end_;
};

VerseRereader::VerseRereader(Reopen reopen) : reopen_(std::move(reopen)) {}

VerseRereader::~VerseRereader() = default;

std::unique_ptr<versecore::ByteSource> VerseRereader::sliceOf(const VerseSpan& verse) {
  if (!source_ || verse.begin < at_) {
    source_.reset();  // one opening at a time
    source_ = reopen_();
    at_ = 0;
  }
  return std::make_unique<Slice>(*this, verse.begin, verse.end);
}

void VerseRereader::forEachLine(const VerseSpan& verse, const VerseLineUse& use) { forEachVerseLine(sliceOf(verse), use); }

std::vector<std::string> VerseRereader::lines(const VerseSpan& verse) { return verseLines(sliceOf(verse)); }

void forEachVerseLine(std::unique_ptr<versecore::ByteSource> verse, const VerseLineUse& use) {
  // The reader holds nothing from one verse to the next but its place: one
  // that begins where the verse begins reads it as VORLIX does.
  versecore::TextInputFile reader(std::move(verse), std::string(versecore::kVerseFileName));
  try {
    while (!reader.atEnd()) {
      const std::string line = reader.readLine();
      if (versecore::isTerminatorLine(line)) return;
      use(line);
    }
  } catch (const versecore::RunError&) {
    // The file changed since it was read: the verse ends here.
  }
}

std::vector<std::string> verseLines(std::unique_ptr<versecore::ByteSource> verse) {
  std::vector<std::string> lines;
  forEachVerseLine(std::move(verse), [&](const std::string& line) { lines.push_back(line); });
  return lines;
}

}  // namespace vqt
