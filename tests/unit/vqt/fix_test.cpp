// vqt fix: what it repairs (table), that check passes afterwards, that a
// second fix changes nothing and leaves the file untouched, that
// characters with no code page 437 form stop it unless --force, and that
// streamed (in small pieces, failing midway, with long lists) it does the
// same as on bytes held whole.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>

#include "failing_read_host.h"
#include "fixed_file.h"
#include "verse_check.h"
#include "verse_fix.h"
#include "view_source.h"
#include "vqt_test_support.h"

namespace {

using namespace vqttest;

// One table row: the bytes fix is given, the bytes it must produce and its change messages in
// order. An empty list means fix must report no change, even when bytes follow a byte 26.
struct FixCase {
  const char* name;
  std::string before;
  std::string after;
  std::vector<std::string> changes;
};

// Most rows come from one well-formed file, good, by spoiling it one way, so that nearly every row
// must come back to good exactly.
std::vector<FixCase> fixCases() {
  // good has eight lines, which is where "on 8 lines" in the line-end messages comes from.
  const std::string good = crlfFile({kSignature, "NOCLS", "14", "2", "One", "@", "Two", "@"});
  std::string lf = good;
  std::string crcrlf;
  // Every CR is dropped and every LF is written as CR CR LF, so each of good's eight CR LF ends
  // becomes CR CR LF.
  for (char c : good) {
    if (c != '\r') crcrlf += c == '\n' ? std::string("\r\r\n") : std::string(1, c);
  }
  // Removing every CR leaves LF alone at the end of each of the eight lines.
  std::erase(lf, '\r');
  return {
      {"LF line ends", lf, good, {"line ends: LF alone on 8 lines, now CR LF"}},
      {"CR CR LF line ends", crcrlf, good, {"line ends: CR CR LF on 8 lines, now CR LF"}},
      {"a count too high", crlfFile({kSignature, "NOCLS", "14", "7", "One", "@", "Two", "@"}), good, {"line 4: 7 changed to 2"}},
      {"a count too low, with blanks", crlfFile({kSignature, "NOCLS", "14", " 1 ", "One", "@", "Two", "@"}), good,
       {"line 4:  1  changed to 2"}},
      {"a last verse without @ and no last line end", crlfFile({kSignature, "NOCLS", "14", "2", "One", "@"}) + "Two", good,
       {"line ends: the last line had none, now CR LF", "line 8: @ added to end the last verse"}},
      {"empty lines after the last @", good + "\r\n\r\n", good, {"2 empty lines after the last @ removed"}},
      {"pasted UTF-8 punctuation and letters",
       crlfFile({kSignature, "NOCLS", "14", "1", "\xe2\x80\x9c" "Caf\xc3\xa9\xe2\x80\x9d \xe2\x80\x94 it\xe2\x80\x99s", "@"}),
       crlfFile({kSignature, "NOCLS", "14", "1", "\"Caf\x82\" -- it's", "@"}), {"line 5: UTF-8 converted to code page 437"}},
      {"a final byte 26 stays", good + "\x1a", good + "\x1a", {}},
      {"the bytes after a byte 26 are copied as they are", lf + "\x1a\n\r\x1a\n", good + "\x1a\n\r\x1a\n",
       {"line ends: LF alone on 8 lines, now CR LF"}},
      {"a decomposed e with acute becomes byte 0x82",
       crlfFile({kSignature, "NOCLS", "14", "1", "Cafe\xcc\x81", "@"}), crlfFile({kSignature, "NOCLS", "14", "1", "Caf\x82", "@"}),
       {"line 5: UTF-8 converted to code page 437"}},
      {"a byte order mark before the signature goes", "\xef\xbb\xbf" + good, good, {"line 1: UTF-8 byte order mark removed"}},
      {"lines of blanks and tabs after the last @", good + "  \r\n\t\r\n", good, {"2 empty lines after the last @ removed"}},
  };
}

// Each row is checked four ways: the bytes, the messages, a clean check, and a second plan on the
// result that must change nothing. The last two make fix's output a fixed point for every row.
TEST(VqtFix, RepairsWhatNeedsNoGuessing) {
  for (const FixCase& c : fixCases()) {
    // planFix works on bytes held in memory, with no file or host involved.
    const vqt::FixPlan plan = vqt::planFix(c.before);
    EXPECT_EQ(plan.bytes, c.after) << c.name;
    EXPECT_EQ(plan.changes, c.changes) << c.name;
    EXPECT_EQ(vqt::checkVerseFile(plan.bytes).errors(), 0) << c.name;
    const vqt::FixPlan again = vqt::planFix(plan.bytes);
    EXPECT_FALSE(again.changed()) << c.name;
    EXPECT_EQ(again.bytes, plan.bytes) << c.name;
  }
}

TEST(VqtFix, KeepsWhatItCannotRepairAndSaysSo) {
  testsupport::TempDir dir;
  const std::string before = crlfFile({kSignature + " ", "NOCLS", "99", "3", "One", "@"});
  dir.writeFile("VORQUOTE.VQT", before);
  const VqtResult result = runVqtOnHost({"fix", dir.path().string()});
  // Status 1 reports that something was left unrepaired, yet the file is still written with what
  // could be repaired.
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.out.find("error: line 1 is not the verse file signature"), std::string::npos) << result.out;
  // The count is repaired all the same; the signature is not guessed.
  EXPECT_EQ(readFile(dir.path() / "VORQUOTE.VQT"), crlfFile({kSignature + " ", "NOCLS", "99", "1", "One", "@"}));
}

TEST(VqtFix, OnFilesFixThenCheckIsCleanAndASecondFixTouchesNothing) {
  testsupport::TempDir dir;
  const std::string path = (dir.path() / "VORQUOTE.VQT").string();
  // LF line ends, a count of 9 for two verses, pasted UTF-8 quotes and a last verse with neither @
  // nor a line end: several repairs in one run.
  dir.writeFile("VORQUOTE.VQT", kSignature + "\nNOCLS\n14\n9\nThe \xe2\x80\x9cWord\xe2\x80\x9d\n@\nNo end");
  ::chmod(path.c_str(), 0640);
  const VqtResult fixed = runVqtOnHost({"fix", dir.path().string()});
  EXPECT_EQ(fixed.status, 0) << fixed.err;
  const VqtResult checked = runVqtOnHost({"check", dir.path().string()});
  EXPECT_EQ(checked.status, 0) << checked.out;
  EXPECT_EQ(checked.out, "2 verses, line 4 says 2: ok\n");
  struct stat status {};
  ASSERT_EQ(::stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  // The backup holds the original bytes exactly, LF ends and UTF-8 included.
  EXPECT_EQ(readFile(dir.path() / "VORQUOTE.BAK"), kSignature + "\nNOCLS\n14\n9\nThe \xe2\x80\x9cWord\xe2\x80\x9d\n@\nNo end");

  const std::string afterFirst = readFile(path);
  ASSERT_EQ(::stat(path.c_str(), &status), 0);
  // The inode is kept for comparison after the second run: a file replaced by a new one would show
  // a different inode.
  const ino_t inode = status.st_ino;
  const VqtResult second = runVqtOnHost({"fix", dir.path().string()});
  EXPECT_EQ(second.status, 0);
  EXPECT_EQ(second.out, path + ": nothing to fix\n");
  EXPECT_EQ(readFile(path), afterFirst);
  ASSERT_EQ(::stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_ino, inode) << "a file that needs nothing is not rewritten";
}

TEST(VqtFix, DryRunListsAndWritesNothing) {
  testsupport::TempDir dir;
  const std::string before = crlfFile({kSignature, "NOCLS", "14", "5", "One", "@"});
  dir.writeFile("VORQUOTE.VQT", before);
  // With --dry-run the message uses "would be changed", and neither the file nor a backup is
  // written.
  const VqtResult result = runVqtOnHost({"fix", "--dry-run", dir.path().string()});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, (dir.path() / "VORQUOTE.VQT").string() + ": line 4: 5 would be changed to 1\n");
  EXPECT_EQ(readFile(dir.path() / "VORQUOTE.VQT"), before);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "VORQUOTE.BAK"));
}

TEST(VqtFix, Utf8InLine1IsLeftAlone) {
  // Line 1 is the signature: converting it would hide what is wrong with it.
  const std::string before = crlfFile({kSignature + " \xe2\x80\x94", "NOCLS", "14", "1", "\xe2\x80\x94 One", "@"});
  const vqt::FixPlan plan = vqt::planFix(before);
  EXPECT_EQ(plan.bytes, crlfFile({kSignature + " \xe2\x80\x94", "NOCLS", "14", "1", "-- One", "@"}));
}

TEST(VqtFix, LinesThatAreNotPlainlyUtf8AreLeftUnlessForced) {
  testsupport::TempDir dir;
  // CD BB is "═╗" in code page 437 and decodes to a Greek letter; the Chinese
  // character and the emoji have no code page form.
  const std::string before = crlfFile({kSignature, "NOCLS", "14", "2", "Peace \xe4\xb8\xad \xf0\x9f\x98\x80", "@",
                                       "\xcd\xbb frame", "@"});
  dir.writeFile("VORQUOTE.VQT", before);
  const std::string file = (dir.path() / "VORQUOTE.VQT").string();
  // Without --force the status is still 0. Lines fix cannot convert plainly are named on stderr,
  // and the file stays byte for byte as it was.
  const VqtResult kept = runVqtOnHost({"fix", dir.path().string()});
  EXPECT_EQ(kept.status, 0) << kept.err;
  EXPECT_NE(kept.err.find(file + ": line 5: \"Peace "), std::string::npos) << kept.err;
  // The kept line is quoted as its bytes look in code page 437, written out in UTF-8.
  EXPECT_NE(kept.err.find(file + ": line 7: \"\xe2\x95\x90\xe2\x95\x97 frame\" left as it is"), std::string::npos) << kept.err;
  EXPECT_EQ(readFile(file), before);
  const VqtResult forced = runVqtOnHost({"fix", "--force", dir.path().string()});
  EXPECT_EQ(forced.status, 0);
  EXPECT_NE(forced.err.find("no code page 437 form for line 5: \xe4\xb8\xad"), std::string::npos) << forced.err;
  // With --force each character without a code page form becomes "?".
  EXPECT_EQ(readFile(file), crlfFile({kSignature, "NOCLS", "14", "2", "Peace ? ?", "@", "s frame", "@"}));  // transliterated
}

// A file of many lines that fix converts and many it leaves: the first
// 1000 of each are named, the rest summed up in one line.
TEST(VqtFix, ListsThatGrowWithTheFileNameTheFirstThousand) {
  std::vector<std::string> lines = {kSignature, "NOCLS", "14", "2010"};
  for (int k = 0; k < 1005; ++k) {
    lines.push_back("Caf\xc3\xa9");
    lines.push_back("@");
    lines.push_back("\xcd\xbb frame");
    lines.push_back("@");
  }
  const vqt::FixPlan plan = vqt::planFix(crlfFile(lines));
  ASSERT_EQ(plan.changes.size(), 1001u);
  EXPECT_EQ(plan.changes.front(), "line 5: UTF-8 converted to code page 437");
  EXPECT_EQ(plan.changes.back(), "UTF-8 converted to code page 437 on 5 more lines (the last is line 4021)");
  EXPECT_EQ(plan.plannedChanges.back(), "UTF-8 would be converted to code page 437 on 5 more lines (the last is line 4021)");
  ASSERT_EQ(plan.keptLines.size(), 1001u);
  EXPECT_EQ(plan.keptLines.front(), "line 7: \"\xcd\xbb frame\"");
  EXPECT_EQ(plan.keptLines.back(), "and 5 more lines (the last is line 4023)");
}

// The old file fails to read at its first reading, at the reading of the
// fixed file for its count, or while the fixed file is written.
TEST(VqtFix, AReadErrorMidwayLeavesTheFileAsItWas) {
  // The count 5 for one verse gives fix something to write. The file is far longer than the 15
  // bytes the failing source yields, so the error always comes before the end.
  const std::string before = crlfFile({kSignature, "NOCLS", "14", "5", "One", "@"});
  // Openings 1, 2 and 3 are the three readings of the file that the comment above names.
  for (const int failingOpen : {1, 2, 3}) {
    testsupport::TempDir dir;
    dir.writeFile("VORQUOTE.VQT", before);
    FailingReadHost host(failingOpen);
    // fix needs no Bible, so an empty source is passed.
    testsupport::FakeVerseSource none;
    const VqtResult result = runVqtWith({"fix", dir.path().string()}, host, none);
    // Status 2 tells a read error apart from status 1, which reports something left unrepaired.
    EXPECT_EQ(result.status, 2) << failingOpen << ": " << result.err;
    EXPECT_NE(result.err.find(std::strerror(EIO)), std::string::npos) << failingOpen << ": " << result.err;
    EXPECT_EQ(readFile(dir.path() / "VORQUOTE.VQT"), before) << failingOpen;
    // Only the verse file remains: neither a backup nor a half-written file is left behind.
    EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"VORQUOTE.VQT"}) << failingOpen;
  }
}

TEST(VqtFix, ALargeFileInSmallPiecesIsFixedAsAWholeOne) {
  std::string before = kSignature + "\nNOCLS\n14\n1\n";
  // Each verse ends its text line with CR CR LF and its @ line with a lone CR. The three-byte
  // UTF-8 quotes and the CR CR LF ends straddle the three-byte pieces fed below.
  for (int k = 0; k < 3000; ++k) before += "Verse \xe2\x80\x9c" + std::to_string(k) + "\xe2\x80\x9d\r\r\n@\r";
  before += "  \n\t\n";
  const vqt::FixPlan whole = vqt::planFix(before);
  // The survey takes the bytes in three-byte pieces and is finished once all are fed.
  vqt::FixSurvey survey(false);
  for (std::size_t at = 0; at < before.size(); at += 3) {
    survey.feed(std::span(reinterpret_cast<const unsigned char*>(before.data()) + at, std::min<std::size_t>(3, before.size() - at)));
  }
  vqt::FixPlan plan = survey.finish();
  // Every call returns a new source from the first byte, because the count step and the writing
  // step each read the file through from the start.
  const vqt::Reopen reopen = [&] {
    return std::unique_ptr<versecore::ByteSource>(
        std::make_unique<testsupport::PiecewiseSource>(before, versecore::SourceKind::kDiskFile, std::vector<std::size_t>{1, 2, 4093}));
  };
  // settleCount reads the file again to set the count. Its message "1 changed to 3000" comes last
  // in the list.
  vqt::settleCount(plan, reopen);
  EXPECT_EQ(plan.changes, whole.changes);
  EXPECT_EQ(plan.changes.back(), "line 4: 1 changed to 3000");
  const std::string fixed = vqt::readAll(*vqt::fixedFile(plan, reopen()));
  EXPECT_EQ(fixed, whole.bytes);
  EXPECT_EQ(vqt::checkVerseFile(fixed).errors(), 0);
}

}  // namespace
