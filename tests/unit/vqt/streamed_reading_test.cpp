// list, show, today and export read the verse file as a stream and read the
// verses' text again from a second opening: their output is the same however
// the host hands out the bytes, a verse asked for out of file order is still
// the right one, a read that fails after the file was opened is reported as
// a failed open is (exit 2), so is another file put in its place between
// the openings, and a FIFO gives its bytes only once.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstring>
#include <memory>

#include "file_host.h"
#include "piecewise_source.h"
#include "recording_file_host.h"
#include "run_binary.h"
#include "verse_file_reading.h"
#include "verse_rereader.h"
#include "vorlix_banner.h"
#include "vqt_test_support.h"

namespace {

using namespace vqttest;

// Hands on the bytes of a source, says which file it reads (as the real
// host does), and fails as a disk read can (EIO) once `failAt` bytes have gone.
class HostSource final : public versecore::ByteSource {
 public:
  HostSource(std::unique_ptr<versecore::ByteSource> inner, versecore::FileIdentity identity, std::size_t failAt)
      : inner_(std::move(inner)), identity_(identity), left_(failAt) {}
  versecore::SourceKind kind() const override { return inner_->kind(); }
  std::optional<versecore::FileIdentity> identity() const override { return identity_; }
  std::size_t fetch(std::span<unsigned char> buffer) override {
    if (left_ == 0) throw vqt::ReadFailed{EIO};
    const std::size_t n = inner_->fetch(buffer.first(std::min(buffer.size(), left_)));
    left_ -= n;
    return n;
  }

 private:
  std::unique_ptr<versecore::ByteSource> inner_;
  versecore::FileIdentity identity_;
  std::size_t left_;
};

// The real file host whose opened files hand out their bytes in pieces of
// `piece` bytes. Opening number `failingOpen` (from 1; 0 for none) fails
// with `openError`, or, when that is 0, its reads fail after `failAt` bytes;
// from opening number `replacedAt` on (0: never) the name reaches another
// file.
class PieceFileHost final : public RecordingFileHost {
 public:
  explicit PieceFileHost(std::size_t piece) : piece_(piece) {}
  int failingOpen = 0;
  int openError = 0;
  std::size_t failAt = 0;
  int replacedAt = 0;
  int opens = 0;

  int openForReading(const std::string& path, std::unique_ptr<versecore::ByteSource>& source) override {
    ++opens;
    if (opens == failingOpen && openError != 0) return openError;
    std::string bytes;
    if (const int error = readFile(path, bytes)) return error;
    const versecore::FileIdentity identity{1, replacedAt != 0 && opens >= replacedAt ? 2u : 1u};
    source = std::make_unique<HostSource>(
        std::make_unique<testsupport::PiecewiseSource>(std::move(bytes), versecore::SourceKind::kDiskFile, std::vector<std::size_t>{piece_}),
        identity, opens == failingOpen ? failAt : SIZE_MAX);
    return 0;
  }

 private:
  std::size_t piece_;
};

// A file of many short verses (more than one 64 KiB block of the real host):
// verse k's lines, the last of most a reference.
std::vector<std::vector<std::string>> manyVerses() {
  std::vector<std::vector<std::string>> verses;
  for (int k = 1; k <= 2500; ++k) {
    const std::string n = std::to_string(k);
    if (k % 7 == 0) {
      verses.push_back({"Verse " + n + " has no reference,", "but a second line."});
    } else {
      verses.push_back({"Verse " + n + " of a file read in pieces.", "  -- Psalms " + n + ":1"});
    }
  }
  verses[0] = {"Caf\x82 first"};  // code page 437: shown in UTF-8
  verses[1] = {};                  // an empty verse
  return verses;
}

std::string verseFileOf(const std::vector<std::vector<std::string>>& verses) {
  std::vector<std::string> lines{kSignature, "NOCLS", "14", std::to_string(verses.size())};
  for (const auto& verse : verses) {
    lines.insert(lines.end(), verse.begin(), verse.end());
    lines.push_back("@");
  }
  return crlfFile(lines);
}

std::string expectedList(const std::vector<std::vector<std::string>>& verses) {
  std::string out;
  for (std::size_t k = 0; k < verses.size(); ++k) {
    const auto& verse = verses[k];
    out += std::to_string(k + 1) + "\t" + (verse.empty() ? "" : vqt::codePageToUtf8(verse.front()));
    if (verse.size() > 1 && verse.back().starts_with("  -- ")) out += "\t" + verse.back().substr(5);
    out += "\n";
  }
  return out;
}

std::string expectedExport(const std::vector<std::vector<std::string>>& verses) {
  std::string out;
  for (const auto& verse : verses) {
    for (const std::string& line : verse) out += vqt::codePageToUtf8(line) + "\n";
    out += "%\n";
  }
  return out;
}

std::string expectedScreen(const std::vector<std::string>& verse) {
  std::string screen = vorlix::bannerLines()[0] + "\r\n" + vorlix::bannerLines()[1] + "\r\n\r\n\r\n";
  for (const std::string& line : verse) screen += line + "\r\n";
  return screen;
}

TEST(VqtStreamedReading, OutputIsTheSameInPiecesOfAnySize) {
  const auto verses = manyVerses();
  testsupport::TempDir dir;
  dir.writeFile("VORQUOTE.VQT", verseFileOf(verses));
  const std::string path = dir.path().string();
  testsupport::FakeVerseSource none;
  vqt::PosixFileHost posix;
  std::string screen;
  const VqtResult today = runVqtWith({"today", "--json", path}, posix, none);
  ASSERT_EQ(today.status, 0) << today.err;
  struct Case {
    std::vector<std::string> arguments;
    std::string out;
    std::string screen;
  };
  const std::vector<Case> cases = {
      {{"list", path}, expectedList(verses), ""},
      {{"export", "--fortune", path}, expectedExport(verses), ""},
      {{"show", "2500", path}, "", expectedScreen(verses.back())},
      {{"show", "1", path}, "", expectedScreen({"Caf\x82 first"})},
      {{"show", "2", path}, "", expectedScreen({})},
      {{"today", "--json", path}, today.out, ""},
  };
  for (const std::size_t piece : {std::size_t{0}, std::size_t{1}, std::size_t{7}, std::size_t{4096}}) {
    for (const Case& c : cases) {
      PieceFileHost pieces(piece);
      screen.clear();
      const VqtResult result = piece == 0 ? runVqtWith(c.arguments, posix, none, &screen) : runVqtWith(c.arguments, pieces, none, &screen);
      const std::string what = c.arguments.front() + " " + c.arguments[1] + " in pieces of " + std::to_string(piece);
      EXPECT_EQ(result.status, 0) << what << ": " << result.err;
      EXPECT_EQ(result.out, c.out) << what;
      EXPECT_EQ(screen, c.screen) << what;
      EXPECT_EQ(result.err, "") << what;
    }
  }
}

TEST(VqtStreamedReading, AReadThatFailsAfterTheOpenIsReportedAsAFailedOpen) {
  testsupport::TempDir dir;
  dir.writeFile("VORQUOTE.VQT", verseFileOf(manyVerses()));
  const std::string path = dir.path().string();
  const std::string file = path + "/VORQUOTE.VQT";
  const std::string ioError = "vqt: " + file + ": Input/output error\n";
  const std::string denied = "vqt: " + file + ": Permission denied\n";
  const std::string replaced = "vqt: " + file + ": replaced by another file while it was read; run the command again\n";
  // The openings: 1 the reading (for export, its check too), 2 the text.
  struct Case {
    std::vector<std::string> arguments;
    int failingOpen;
    int openError;
    std::size_t failAt;
    int replacedAt;
    std::string err;
    bool outputBefore;  // what came before the failure was written
  };
  const std::vector<Case> cases = {
      {{"list", path}, 1, 0, 0, 0, ioError, false},
      {{"list", path}, 1, 0, 100000, 0, ioError, false},
      {{"list", path}, 2, EACCES, 0, 0, denied, false},
      {{"list", path}, 2, 0, 50000, 0, ioError, true},
      {{"list", path}, 0, 0, 0, 2, replaced, false},
      {{"show", "2500", path}, 2, 0, 1000, 0, ioError, false},
      {{"show", "1", path}, 0, 0, 0, 2, replaced, false},
      {{"today", path}, 2, EACCES, 0, 0, denied, false},
      {{"export", "--fortune", path}, 1, 0, 70000, 0, ioError, false},
      {{"export", "--fortune", path}, 2, 0, 70000, 0, ioError, true},
      {{"export", "--fortune", path}, 0, 0, 0, 2, replaced, false},
  };
  testsupport::FakeVerseSource none;
  for (const Case& c : cases) {
    PieceFileHost host(512);
    host.failingOpen = c.failingOpen;
    host.openError = c.openError;
    host.failAt = c.failAt;
    host.replacedAt = c.replacedAt;
    const VqtResult result = runVqtWith(c.arguments, host, none);
    const std::string what = c.arguments.front() + ", open " + std::to_string(c.failingOpen) + " failing after " +
                             std::to_string(c.failAt) + ", replaced at " + std::to_string(c.replacedAt);
    EXPECT_EQ(result.status, 2) << what;
    EXPECT_EQ(result.err, c.err) << what;
    EXPECT_EQ(!result.out.empty(), c.outputBefore) << what;
  }
}

TEST(VqtStreamedReading, VersesAskedOutOfFileOrderAreStillTheRightOnes) {
  const auto verses = manyVerses();
  const std::string file = verseFileOf(verses);
  const vqt::VerseFileReading reading = vqt::readVerseBytes(file);
  ASSERT_EQ(reading.verses.size(), verses.size());
  int opens = 0;
  vqt::VerseRereader rereader([&] {
    ++opens;
    return std::make_unique<testsupport::PiecewiseSource>(file, versecore::SourceKind::kDiskFile, std::vector<std::size_t>{3, 1000});
  });
  EXPECT_EQ(opens, 0);  // opened when the first verse is asked for
  for (const std::size_t k : {std::size_t{0}, std::size_t{1}, std::size_t{5}, std::size_t{2400}, std::size_t{2499}}) {
    EXPECT_EQ(rereader.lines(reading.verses[k]), verses[k]) << k;
  }
  EXPECT_EQ(opens, 1);  // in file order: one forward walk
  for (const std::size_t k : {std::size_t{1000}, std::size_t{2}, std::size_t{3}}) {
    EXPECT_EQ(rereader.lines(reading.verses[k]), verses[k]) << k;
  }
  EXPECT_EQ(opens, 3);
}

TEST(VqtStreamedReading, ListReadsAFifoOnce) {
  const auto verses = manyVerses();
  testsupport::TempDir dir;
  const std::string fifo = (dir.path() / "VORQUOTE.VQT").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const std::string bytes = verseFileOf(verses);
  const pid_t writer = testsupport::runInChild([&] {
    const int fd = ::open(fifo.c_str(), O_WRONLY);
    for (std::size_t done = 0; fd >= 0 && done < bytes.size();) {
      const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // Should list open the FIFO a second time, it gets an empty one after a
    // while instead of waiting for ever.
    for (;;) {
      ::sleep(2);
      const int again = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
      if (again >= 0) ::close(again);
    }
  });
  ASSERT_GT(writer, 0);
  vqt::PosixFileHost files;
  testsupport::FakeVerseSource none;
  const VqtResult result = runVqtWith({"list", dir.path().string()}, files, none);
  ::kill(writer, SIGKILL);
  testsupport::waitForChild(writer);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, expectedList(verses));
}

}  // namespace
