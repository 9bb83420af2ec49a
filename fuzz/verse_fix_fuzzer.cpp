// Fuzz target: vqt's one reading of a verse file and `fix` over arbitrary
// bytes.
// Properties: the reading ends without an exception and keeps at most 32767
// verse spans, each inside the data; the same bytes handed out one at a time
// read the same; fix's output, when it writes one, reads with no more errors
// than its input; and in a file whose every line ends with CR LF every verse
// line VORLIX would show before is still shown after, the same or changed only
// by the documented conversion (UTF-8 in normal form C to code page 437).
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "code_page.h"
#include "unicode_form.h"
#include "fuzz_check.h"
#include "verse_check.h"
#include "verse_file_reading.h"
#include "fixed_file.h"
#include "verse_fix.h"
#include "versecore/ports/byte_source.h"
#include "view_source.h"

namespace {

using fuzzcheck::require;

class OneByteSource final : public versecore::ByteSource {
 public:
  explicit OneByteSource(std::string_view bytes) : bytes_(bytes) {}
  versecore::SourceKind kind() const override { return versecore::SourceKind::kDiskFile; }
  std::size_t fetch(std::span<unsigned char> buffer) override {
    if (next_ == bytes_.size() || buffer.empty()) return 0;
    buffer[0] = static_cast<unsigned char>(bytes_[next_++]);
    return 1;
  }

 private:
  std::string_view bytes_;
  std::size_t next_ = 0;
};

// Every CR is followed by an LF and every LF follows a CR, and no byte 0.
bool onlyCrLfLineEnds(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\0') return false;
    if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) return false;
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) return false;
  }
  return true;
}

std::string convertedLine(const std::string& line) {
  if (!vqt::isUtf8WithMultibyte(line)) return line;
  const std::string normal = vqt::toNormalFormC(line);
  if (!vqt::isPlainlyConvertible(normal)) return line;
  return vqt::utf8ToCodePage(normal).bytes;
}

void checkReading(std::string_view bytes, const vqt::VerseFileReading& reading) {
  require(reading.verses.size() <= static_cast<std::size_t>(vqt::kMostVerses), "at most 32767 spans");
  require(reading.bytes == bytes.size(), "every byte counted");
  for (const vqt::VerseSpan& verse : reading.verses) {
    require(verse.begin <= verse.end && verse.end <= reading.dataEnd, "a verse lies inside the data");
  }
  OneByteSource slow(bytes);
  const vqt::VerseFileReading again = vqt::readVerseFile(slow);
  require(again.verseCount == reading.verseCount && again.header == reading.header, "byte by byte reads the same");
  require(again.count.wholeLine == reading.count.wholeLine && again.count.start.line == reading.count.start.line,
          "byte by byte places the count the same");
}

// fix streamed: the survey fed a byte at a time, the fixed file made from a
// source that gives a byte at a time.
void checkStreamedFix(std::string_view bytes, const vqt::FixPlan& whole) {
  vqt::FixSurvey survey(false);
  for (const char c : bytes) survey.feed(std::span(reinterpret_cast<const unsigned char*>(&c), 1));
  vqt::FixPlan plan = survey.finish();
  const vqt::Reopen reopen = [bytes] { return std::unique_ptr<versecore::ByteSource>(std::make_unique<OneByteSource>(bytes)); };
  vqt::settleCount(plan, reopen);
  require(plan.changes == whole.changes && plan.keptLines == whole.keptLines && plan.refusal == whole.refusal,
          "fix plans the same in pieces");
  if (plan.refusal || !plan.changed()) return;
  require(vqt::readAll(*vqt::fixedFile(plan, reopen())) == whole.bytes, "fix writes the same in pieces");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const vqt::VerseFileReading before = vqt::readVerseBytes(bytes);
  checkReading(bytes, before);

  const vqt::FixPlan plan = vqt::planFix(bytes);
  checkStreamedFix(bytes, plan);
  if (plan.refusal || !plan.changed()) return 0;
  require(vqt::checkVerseFile(plan.bytes).errors() <= vqt::checkVerseFile(bytes).errors(), "fix adds no error");
  if (!onlyCrLfLineEnds(bytes) || before.header != vqt::HeaderOutcome::kAccepted) return 0;

  const vqt::VerseFileReading after = vqt::readVerseBytes(plan.bytes);
  require(after.verses.size() >= before.verses.size(), "fix loses no verse");
  for (std::size_t k = 0; k < before.verses.size(); ++k) {
    const std::vector<std::string> old = vqt::readVerseText(bytes, before.verses[k]);
    const std::vector<std::string> now = vqt::readVerseText(plan.bytes, after.verses[k]);
    require(old.size() == now.size(), "a verse keeps its lines");
    for (std::size_t i = 0; i < old.size(); ++i) {
      require(now[i] == old[i] || now[i] == convertedLine(old[i]), "a verse line is kept or only converted");
    }
  }
  return 0;
}
