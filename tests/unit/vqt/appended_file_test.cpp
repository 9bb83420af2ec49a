// add's new file made as the old one is read: the count line replaced, blank
// lines after the last "@" dropped, a missing last line end given, the
// verses appended before a byte 26 and what follows it; the same bytes
// whatever pieces the old file comes in (a CR at the end of a piece, a byte
// 26 at the start of one).
#include <gtest/gtest.h>

#include "appended_file.h"
#include "piecewise_source.h"
#include "view_source.h"
#include "vqt_test_support.h"

namespace {

using namespace vqttest;

struct AppendCase {
  const char* name;
  std::string before;
  std::string after;
};

const std::vector<vqt::VerseLines> kAdded = {{"Jesus wept.", "  -- John 11:35"}};
const std::string kAddedText = "Jesus wept.\r\n  -- John 11:35\r\n@\r\n";

std::vector<AppendCase> appendCases() {
  const std::string one = crlfFile({kSignature, "NOCLS", "14", "1", "One", "@"});
  const std::string two = crlfFile({kSignature, "NOCLS", "14", "2", "One", "@"});
  return {
      {"a plain file", one, two + kAddedText},
      {"blanks around the count", crlfFile({kSignature, "NOCLS", "14", "  1 ", "One", "@"}), two + kAddedText},
      {"lines of blanks after the last @", one + "  \r\n\t\r\n\r\n", two + kAddedText},
      {"a last @ without its line end", kSignature + "\r\nNOCLS\r\n14\r\n1\r\nOne\r\n@", two + kAddedText},
      {"a byte 26 and what follows it", one + "\x1a" "after\r\n", two + kAddedText + "\x1a" "after\r\n"},
      {"blank lines then a byte 26", one + " \r\n\x1a", two + kAddedText + "\x1a"},
      {"a verse line ended by a CR alone kept", crlfFile({kSignature, "NOCLS", "14", "1", "One\rtwo", "@"}),
       crlfFile({kSignature, "NOCLS", "14", "2", "One\rtwo", "@"}) + kAddedText},
      {"a count of many digits", crlfFile({kSignature, "NOCLS", "14", "0000001", "One", "@"}), two + kAddedText},
  };
}

TEST(VqtAppendedFile, TheOldBytesAreCopiedWithTheCountReplacedAndTheVersesAppended) {
  for (const AppendCase& c : appendCases()) {
    const vqt::VerseFileReading reading = vqt::readVerseBytes(c.before);
    for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}, std::size_t{65536}}) {
      auto old = std::make_unique<testsupport::PiecewiseSource>(c.before, versecore::SourceKind::kDiskFile,
                                                                std::vector<std::size_t>{piece});
      const std::unique_ptr<versecore::ByteSource> appended = vqt::appendedFile(std::move(old), reading, kAdded, 2);
      EXPECT_EQ(vqt::readAll(*appended), c.after) << c.name << ", pieces of " << piece;
    }
  }
}

TEST(VqtAppendedFile, ALargeFileIsCopiedWhole) {
  std::string before = crlfFile({kSignature, "NOCLS", "14", "5000"});
  for (int k = 0; k < 5000; ++k) before += "Verse " + std::to_string(k) + "\r\n@\r\n";
  const vqt::VerseFileReading reading = vqt::readVerseBytes(before);
  std::string expected = before;
  expected.replace(expected.find("5000"), 4, "5001");
  expected += kAddedText;
  auto old = std::make_unique<testsupport::PiecewiseSource>(before, versecore::SourceKind::kDiskFile,
                                                            std::vector<std::size_t>{4093, 17, 65536});
  EXPECT_EQ(vqt::readAll(*vqt::appendedFile(std::move(old), reading, kAdded, 5001)), expected);
}

}  // namespace
