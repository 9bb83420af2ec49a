// The one reading of a verse file: editor's line numbers beside the library's
// reader, header fields with the lines they came from, verse spans and the
// count beyond 32767, what follows the last "@", and the same reading when
// the bytes come in pieces of any size.
#include <gtest/gtest.h>

#include <algorithm>

#include "physical_lines.h"
#include "piecewise_source.h"
#include "verse_file_reading.h"
#include "versecore/ports/byte_source.h"
#include "vqt_test_support.h"

namespace {

using namespace vqttest;

// Feeds `bytes` to `lines` `piece` bytes at a time, then finishes them.
void feedInPieces(vqt::PhysicalLines& lines, const std::string& bytes, std::size_t piece) {
  // The last piece is shorter when piece does not divide the size: 5 bytes in pieces of 2 go as 2,
  // 2 and 1; empty input feeds nothing, and finish comes once after the last piece.
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  for (std::size_t at = 0; at < bytes.size(); at += piece) lines.feed({data + at, std::min(piece, bytes.size() - at)});
  lines.finish();
}

struct LineCase {
  const char* name;
  std::string bytes;
  // Each place maps a byte offset to the line an editor shows it on; lines is what lineCount must
  // report.
  std::vector<std::pair<std::uint64_t, std::uint64_t>> places;  // offset -> line
  std::uint64_t lines;
};

TEST(VqtPhysicalLines, NumbersLinesAsAnEditorDoes) {
  const std::vector<LineCase> cases = {
      {"CR LF", "ab\r\ncd\r\n", {{0, 1}, {2, 1}, {4, 2}, {8, 3}}, 2},
      {"LF alone", "a\nb\nc", {{0, 1}, {2, 2}, {4, 3}}, 3},
      {"CR alone", "a\rb\r", {{0, 1}, {2, 2}, {4, 3}}, 2},
      {"CR CR LF is one line end", "a\r\r\nb", {{0, 1}, {3, 1}, {4, 2}}, 2},
      {"CR CR then text: two line ends", "a\r\rb", {{2, 2}, {3, 3}}, 3},
      {"three CRs and an LF", "a\r\r\r\nb", {{2, 2}, {5, 3}}, 3},
      {"byte 26 ends the data", "a\r\n\x1a\r\nb\r\n", {{0, 1}, {3, 2}}, 1},
      {"empty", "", {{0, 1}}, 0},
  };
  for (const LineCase& c : cases) {
    // Pieces of 1 and 2 cut between a CR and the byte after it, so the numbering must not rest on
    // seeing both at once; 512 takes each case whole.
    for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{512}}) {
      vqt::PhysicalLines lines;
      feedInPieces(lines, c.bytes, piece);
      for (const auto& [offset, line] : c.places) {
        EXPECT_EQ(lines.placeOf(offset).line, line) << c.name << " at " << offset << " in pieces of " << piece;
      }
      EXPECT_EQ(lines.lineCount(), c.lines) << c.name;
    }
  }
}

// The end of the text: after the last byte that is not a blank, a tab, a
// byte 0 or a line end, wherever the pieces are cut.
TEST(VqtPhysicalLines, EndOfTextSkipsBlanksTabsAndZeroBytes) {
  // endOfText is one past the last text byte: in "x\r\n\xC3\xA9 \r\n" that byte is at 4, so 5;
  // upper-half and control bytes are text.
  const struct {
    const char* name;
    std::string bytes;
    std::uint64_t endOfText;
  } cases[] = {
      {"blanks, tab and zero after the text", std::string("ab  \t\0\r\n \t\r\n", 12), 2},
      {"a long plain line ends with its last byte", std::string(40, 'x') + "\r\n", 40},
      {"upper-half bytes are text", "x\r\n\xC3\xA9 \r\n", 5},
      {"a control byte is text", "x \x07 \r\n", 3},
      {"nothing but blanks", "   \t\r\n\r\n", 0},
      {"text after a byte 26 is no text", "ab\r\n\x1azz", 2},
  };
  for (const auto& c : cases) {
    for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{512}}) {
      vqt::PhysicalLines lines;
      feedInPieces(lines, c.bytes, piece);
      EXPECT_EQ(lines.endOfText(), c.endOfText) << c.name << " in pieces of " << piece;
    }
  }
}

TEST(VqtVerseFileReading, HeaderFieldsKnowTheirLines) {
  // The blanks around 14 leave the color's text "14" and its field still a whole line.
  const std::string file = crlfFile({kSignature, "NOCLS", " 14 ", "2", "One", "line two", "@", "Two", "@"});
  const vqt::VerseFileReading reading = vqt::readVerseBytes(file);
  EXPECT_EQ(reading.header, vqt::HeaderOutcome::kAccepted);
  // In header order, so fields[line - 1] is the field read from that line.
  const vqt::HeaderField* fields[] = {&reading.signature, &reading.screenOption, &reading.color, &reading.count};
  for (std::uint64_t line = 1; line <= 4; ++line) {
    EXPECT_EQ(fields[line - 1]->start.line, line);
    EXPECT_EQ(fields[line - 1]->start.column, 1u);
    EXPECT_TRUE(fields[line - 1]->wholeLine) << line;
  }
  EXPECT_EQ(reading.color.text, "14");
  EXPECT_TRUE(reading.color.plainNumber());
  EXPECT_EQ(reading.colorValue, 14);
  EXPECT_EQ(reading.declaredCount, 2);
  ASSERT_EQ(reading.verses.size(), 2u);
  EXPECT_EQ(reading.verses[0].firstLine, 5u);
  EXPECT_EQ(reading.verses[0].terminatorLine, 7u);
  EXPECT_EQ(reading.verses[0].textLines, 2u);
  EXPECT_EQ(reading.verses[1].firstLine, 8u);
  EXPECT_EQ(file.substr(reading.verses[1].begin, reading.verses[1].end - reading.verses[1].begin), "Two\r\n@\r\n");
  EXPECT_EQ(vqt::readVerseText(file, reading.verses[0]), (std::vector<std::string>{"One", "line two"}));
  EXPECT_EQ(reading.trailingLines, 0u);
  EXPECT_EQ(reading.lines, 9u);
}

TEST(VqtVerseFileReading, AFieldSharingItsLineIsNotAWholeLine) {
  // Line 2 forgotten, and then "14 2" on one line.
  const vqt::VerseFileReading missing = vqt::readVerseBytes(crlfFile({kSignature, "14", "2", "First", "@"}));
  EXPECT_EQ(missing.count.start.line, 4u);
  EXPECT_EQ(missing.count.text, "First");
  EXPECT_FALSE(missing.count.plainNumber());
  const vqt::VerseFileReading shared = vqt::readVerseBytes(crlfFile({kSignature, "NOCLS", "14 2", "First", "@"}));
  EXPECT_EQ(shared.header, vqt::HeaderOutcome::kAccepted);
  EXPECT_FALSE(shared.color.wholeLine);
  EXPECT_EQ(shared.count.start.line, 3u);
  EXPECT_NE(shared.count.start.column, 1u);
}

TEST(VqtVerseFileReading, CountsEveryVerseButKeepsTheFirst32767) {
  std::string file = crlfFile({kSignature, "NOCLS", "14", "32767"});
  for (int k = 0; k < 32800; ++k) file += "V\r\n@\r\n";
  file += "  \r\n\t\r\n";
  const vqt::VerseFileReading reading = vqt::readVerseBytes(file);
  EXPECT_EQ(reading.verseCount, 32800u);
  EXPECT_EQ(reading.verses.size(), 32767u);
  EXPECT_EQ(reading.verses.back().terminatorLine, 4u + 2 * 32767);
  EXPECT_EQ(reading.trailingLines, 2u);
  EXPECT_TRUE(reading.trailingBlank);
  EXPECT_EQ(reading.trailingBegin.line, 5u + 2 * 32800);
  EXPECT_EQ(reading.pick(32767).outcome, vqt::PickOutcome::kShowsVerse);
}

TEST(VqtVerseFileReading, TextAfterTheLastTerminatorIsNotBlank) {
  const vqt::VerseFileReading reading = vqt::readVerseBytes(crlfFile({kSignature, "NOCLS", "14", "2", "One", "@", "Two"}));
  EXPECT_EQ(reading.trailingLines, 1u);
  EXPECT_FALSE(reading.trailingBlank);
  EXPECT_EQ(reading.pick(2).outcome, vqt::PickOutcome::kEndWhileShowing);
}

TEST(VqtVerseFileReading, PiecesOfAnySizeReadTheSame) {
  // Runs of CRs: where one ends the reader knows before the line numbers do,
  // unless these see the bytes ahead of it.
  const std::string crs = kSignature + "\r\r\r\r\n14\r\n2\r\nFirst\r\n@\r\n";
  for (const std::size_t piece : {std::size_t{1}, std::size_t{2}}) {
    testsupport::PiecewiseSource source(crs, versecore::SourceKind::kDiskFile, {piece});
    const vqt::VerseFileReading pieces = vqt::readVerseFile(source);
    const vqt::VerseFileReading whole = vqt::readVerseBytes(crs);
    EXPECT_EQ(pieces.count.start.line, whole.count.start.line) << piece;
    EXPECT_EQ(pieces.count.start.column, whole.count.start.column) << piece;
    EXPECT_EQ(pieces.screenOption.wholeLine, whole.screenOption.wholeLine) << piece;
  }
  // Line ends mix LF, CR and CR LF; three verses are expected, so "@x" ends one; the literal is
  // split after \x1a because "af" would otherwise extend the hex escape.
  const std::string file = kSignature + "\r\nCLS\n\r\n7\r\r\n3\r\nA\nB\r\n@\r\n\r\n@x\r\nC\r\n@\r\n\x1a" "after";
  const vqt::VerseFileReading whole = vqt::readVerseBytes(file);
  for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{7}}) {
    testsupport::PiecewiseSource source(file, versecore::SourceKind::kDiskFile, {piece});
    const vqt::VerseFileReading pieces = vqt::readVerseFile(source);
    EXPECT_EQ(pieces.verseCount, whole.verseCount);
    EXPECT_EQ(pieces.count.start.line, whole.count.start.line) << piece;
    EXPECT_EQ(pieces.count.wholeLine, whole.count.wholeLine) << piece;
    ASSERT_EQ(pieces.verses.size(), whole.verses.size());
    for (std::size_t k = 0; k < whole.verses.size(); ++k) {
      EXPECT_EQ(pieces.verses[k].firstLine, whole.verses[k].firstLine) << piece;
      EXPECT_EQ(pieces.verses[k].end, whole.verses[k].end) << piece;
    }
    // endOfDataByte is where byte 26 stands, while bytes counts every byte read, "after" included.
    EXPECT_EQ(pieces.endOfDataByte, whole.endOfDataByte);
    EXPECT_EQ(pieces.bytes, file.size());
  }
  EXPECT_EQ(whole.verseCount, 3u);
  EXPECT_EQ(whole.endOfDataByte, file.find('\x1a'));
}

}  // namespace
