// The streamed write: the new file comes from a source read piece by piece
// and goes to the disk a block at a time; what reads back must be what was
// written and must pass the caller's check, or nothing is replaced; a read
// that fails while the new bytes are made leaves the old file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "piecewise_source.h"
#include "recording_file_host.h"
#include "verse_file_edit.h"
#include "view_source.h"
#include "vqt_test_support.h"

namespace {

using namespace vqttest;

const std::string kOld = crlfFile({kSignature, "NOCLS", "14", "1", "One", "@"});
const std::string kNew = crlfFile({kSignature, "NOCLS", "14", "2", "One", "@", "Two", "@"});

// The bytes in pieces of `piece` bytes, as a slow file gives them; after
// `failAfter` bytes a fetch fails as a disk read does.
class SlowSource final : public versecore::ByteSource {
 public:
  SlowSource(std::string bytes, std::size_t piece, std::size_t failAfter = std::string::npos)
      : inner_(std::move(bytes), versecore::SourceKind::kDiskFile, {piece}), failAfter_(failAfter) {}
  versecore::SourceKind kind() const override { return inner_.kind(); }
  std::size_t fetch(std::span<unsigned char> buffer) override {
    if (given_ >= failAfter_) throw vqt::ReadFailed{EIO};
    const std::size_t n = inner_.fetch(buffer);
    given_ += n;
    return n;
  }

 private:
  testsupport::PiecewiseSource inner_;
  std::size_t failAfter_;
  std::size_t given_ = 0;
};

// The recording host, but the new file reads back with one byte changed.
class CorruptingHost final : public RecordingFileHost {
 public:
  int openForReading(const std::string& p, std::unique_ptr<versecore::ByteSource>& s) override {
    if (p.find(".tmp") == std::string::npos) return RecordingFileHost::openForReading(p, s);
    std::string bytes = vqttest::readFile(p);
    if (!bytes.empty()) bytes[bytes.size() / 2] ^= 0x20;
    s = std::make_unique<vqt::HeldSource>(std::move(bytes));
    return 0;
  }
};

struct Edited {
  bool done = false;
  bool refused = false;
  std::string reason;
};

Edited replaceWith(vqt::FileHost& host, const std::string& file, versecore::ByteSource& bytes,
                   const vqt::WrittenCheck& check = {}) {
  vqt::VerseFileEdit edit(host, file);
  Edited result;
  EXPECT_TRUE(edit.begin(result.reason)) << result.reason;
  int signal = 0;
  result.done = edit.replace(bytes, check, true, result.reason, signal);
  result.refused = edit.refused();
  return result;
}

TEST(VqtStreamedWrite, ALargeFileInSmallPiecesIsWrittenWholeInBlocks) {
  testsupport::TempDir dir;
  const std::string file = dir.writeFile("VORQUOTE.VQT", kOld).string();
  std::string large = crlfFile({kSignature, "NOCLS", "14", "3000"});
  for (int k = 0; k < 3000; ++k) large += "Verse number " + std::to_string(k) + " of a long file\r\n@\r\n";
  SlowSource source(large, 7);
  RecordingFileHost host;
  int verses = 0;
  const Edited edited = replaceWith(host, file, source, [&](const vqt::CheckReport& written) {
    verses = written.verseCount;
    return std::nullopt;
  });
  EXPECT_TRUE(edited.done) << edited.reason;
  EXPECT_EQ(readFile(file), large);
  EXPECT_EQ(readFile(dir.path() / "VORQUOTE.BAK"), kOld);
  EXPECT_EQ(verses, 3000) << "the check saw the file as written";
  EXPECT_GT(std::count(host.steps.begin(), host.steps.end(), "write"), 1);
}

TEST(VqtStreamedWrite, TheCheckOfWhatReadsBackCanRefuseTheWrite) {
  testsupport::TempDir dir;
  const std::string file = dir.writeFile("VORQUOTE.VQT", kOld).string();
  // The new bytes have an error: line 4 promises a verse that is not there.
  const std::string worseBytes = crlfFile({kSignature, "NOCLS", "14", "2", "One", "@"});
  vqt::ViewSource worse(worseBytes);  // a view: the bytes must outlive it
  RecordingFileHost host;
  const Edited edited = replaceWith(host, file, worse, [](const vqt::CheckReport& written) -> std::optional<std::string> {
    if (written.errors() > 0) return "the new file would have an error";
    return std::nullopt;
  });
  EXPECT_FALSE(edited.done);
  EXPECT_TRUE(edited.refused);
  EXPECT_EQ(edited.reason, "the new file would have an error");
  EXPECT_EQ(readFile(file), kOld);
  EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"VORQUOTE.VQT"});
}

TEST(VqtStreamedWrite, AFileThatReadsBackOtherwiseIsNotCommitted) {
  testsupport::TempDir dir;
  const std::string file = dir.writeFile("VORQUOTE.VQT", kOld).string();
  vqt::ViewSource bytes(kNew);
  CorruptingHost host;
  const Edited edited = replaceWith(host, file, bytes);
  EXPECT_FALSE(edited.done);
  EXPECT_FALSE(edited.refused);
  EXPECT_NE(edited.reason.find("reads back otherwise"), std::string::npos) << edited.reason;
  EXPECT_EQ(readFile(file), kOld);
  EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"VORQUOTE.VQT"});
}

TEST(VqtStreamedWrite, AReadErrorWhileTheNewBytesAreMadeLeavesTheOldFile) {
  for (const std::size_t failAfter : {std::size_t{0}, std::size_t{10}, kNew.size() - 1}) {
    testsupport::TempDir dir;
    const std::string file = dir.writeFile("VORQUOTE.VQT", kOld).string();
    SlowSource failing(kNew, 3, failAfter);
    RecordingFileHost host;
    const Edited edited = replaceWith(host, file, failing);
    EXPECT_FALSE(edited.done) << failAfter;
    EXPECT_NE(edited.reason.find(std::strerror(EIO)), std::string::npos) << edited.reason;
    EXPECT_EQ(readFile(file), kOld) << failAfter;
    EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"VORQUOTE.VQT"}) << failAfter;
  }
}

TEST(VqtStreamedWrite, TheOldFileIsReadAsAStreamAndAgain) {
  testsupport::TempDir dir;
  const std::string file = dir.writeFile("VORQUOTE.VQT", kOld).string();
  RecordingFileHost host;
  vqt::VerseFileEdit edit(host, file);
  std::string reason;
  ASSERT_TRUE(edit.begin(reason)) << reason;
  EXPECT_EQ(vqt::readAll(edit.oldFile()), kOld);
  EXPECT_EQ(vqt::readAll(*edit.reopen()()), kOld);
}

}  // namespace
