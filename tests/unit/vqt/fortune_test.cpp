// import --fortune and export --fortune: the escapes each way, an export
// that strfile accepts, and an import of it that gives the same verses.
#include <gtest/gtest.h>
#include <unistd.h>

#include "fortune_format.h"
#include "run_binary.h"
#include "verse_check.h"
#include "verse_file_reading.h"
#include "vqt_test_support.h"

namespace {

using namespace vqttest;

// Each pair is checked both ways. A verse line of a lone % gains a backslash, and each run of
// backslashes before a lone % gains one more. A line of only @ ends a verse, so fortune's "@"
// becomes " @", and on export one leading blank goes from a line of blanks then @. Lines such as
// "% not alone" and "a\%" pass unchanged.
TEST(VqtFortune, EscapesOneWayAndBack) {
  struct Escape {
    std::string verseLine;
    std::string fortuneLine;
  };
  const std::vector<Escape> escapes = {
      {"%", "\\%"},        {"\\%", "\\\\%"},  {"\\\\%", "\\\\\\%"}, {" @", "@"},      {"  @ home", " @ home"},
      {" @@", "@@"},       {"plain", "plain"}, {"% not alone", "% not alone"},       {"a\\%", "a\\%"},
  };
  for (const Escape& e : escapes) {
    EXPECT_EQ(vqt::verseLineToFortuneLine(e.verseLine), e.fortuneLine) << e.verseLine;
    EXPECT_EQ(vqt::fortuneLineToVerseLine(e.fortuneLine), e.verseLine) << e.fortuneLine;
  }
}

TEST(VqtFortune, EntriesAreSeparatedByLonePercentLines) {
  // Two % lines in a row give an empty entry, and a last entry with no % after it still counts.
  EXPECT_EQ(vqt::readFortuneEntries("a\nb\n%\nc\n%\n"), (std::vector<std::vector<std::string>>{{"a", "b"}, {"c"}}));
  EXPECT_EQ(vqt::readFortuneEntries("a\n%\n%\nc"), (std::vector<std::vector<std::string>>{{"a"}, {}, {"c"}}));
}

// Four verses: two lines with a source under them, the three lines that need escapes, code page
// 437 bytes that export converts to UTF-8, and an empty verse.
const std::string kVerses = crlfFile({kSignature, "CLS", "11", "4", "The LORD is my shepherd.", "  -- Psalms 23:1", "@",
                                      "%", " @ not an end", "\\%", "@", "Caf\x82 \xb0", "@", "@"});

TEST(VqtFortune, ExportThenImportGivesTheSameVerses) {
  testsupport::TempDir dir;
  dir.writeFile("VORQUOTE.VQT", kVerses);
  const VqtResult exported = runVqtOnHost({"export", "--fortune", dir.path().string()});
  ASSERT_EQ(exported.status, 0) << exported.err;
  EXPECT_EQ(exported.out,
            "The LORD is my shepherd.\n  -- Psalms 23:1\n%\n\\%\n@ not an end\n\\\\%\n%\nCaf\xc3\xa9 \xe2\x96\x91\n%\n%\n");
  dir.writeFile("verses.fortune", exported.out);

  std::filesystem::create_directories(dir.path() / "back");
  const VqtResult imported =
      runVqtOnHost({"import", "--fortune", (dir.path() / "verses.fortune").string(), "-C", (dir.path() / "back").string()});
  ASSERT_EQ(imported.status, 0) << imported.err;
  const std::string back = readFile(dir.path() / "back/VORQUOTE.VQT");
  // Verse texts are compared, not bytes, because the fortune form carries no header. The header
  // import writes, NOCLS and 14, differs from this file's CLS and 11.
  const vqt::VerseFileReading original = vqt::readVerseBytes(kVerses);
  const vqt::VerseFileReading again = vqt::readVerseBytes(back);
  ASSERT_EQ(again.verses.size(), original.verses.size());
  for (std::size_t k = 0; k < original.verses.size(); ++k) {
    EXPECT_EQ(vqt::readVerseText(back, again.verses[k]), vqt::readVerseText(kVerses, original.verses[k])) << k;
  }
  EXPECT_EQ(vqt::checkVerseFile(back).errors(), 0);
}

TEST(VqtFortune, StrfileAcceptsTheExport) {
  // The test is skipped unless strfile runs from one of these two places.
  const char* strfile = ::access("/usr/bin/strfile", X_OK) == 0 ? "/usr/bin/strfile"
                        : ::access("/usr/sbin/strfile", X_OK) == 0 ? "/usr/sbin/strfile"
                                                                    : nullptr;
  if (strfile == nullptr) GTEST_SKIP() << "strfile is not installed (apt-get install fortune-mod)";
  testsupport::TempDir dir;
  dir.writeFile("VORQUOTE.VQT", kVerses);
  const VqtResult exported = runVqtOnHost({"export", "--fortune", dir.path().string()});
  ASSERT_EQ(exported.status, 0);
  dir.writeFile("verses", exported.out);
  const testsupport::BinaryResult result = testsupport::runBinary(strfile, {"verses"}, dir.path().string());
  EXPECT_EQ(result.exitStatus, 0) << result.output;
  // The empty fourth verse is an empty entry, which strfile does not count.
  EXPECT_NE(result.output.find("There were 3 strings"), std::string::npos) << result.output;
  // verses.dat is the index strfile writes beside its input.
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "verses.dat"));
}

TEST(VqtFortune, ImportEscapesItsOwnSeparatorsAndTerminators) {
  testsupport::TempDir dir;
  // "@home is where" gains a leading blank on import, and the lone % in "\%" loses its backslash.
  // The export then gives back exactly these bytes.
  dir.writeFile("quotes", "@home is where\n  the heart is\n%\n\\%\n%\n");
  const VqtResult imported = runVqtOnHost({"import", "--fortune", (dir.path() / "quotes").string(), "-C", dir.path().string()});
  ASSERT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(readFile(dir.path() / "VORQUOTE.VQT"),
            crlfFile({kSignature, "NOCLS", "14", "2", " @home is where", "  the heart is", "@", "%", "@"}));
  const VqtResult exported = runVqtOnHost({"export", "--fortune", dir.path().string()});
  EXPECT_EQ(exported.out, "@home is where\n  the heart is\n%\n\\%\n%\n");
}

TEST(VqtFortune, ImportNeverWritesAFileCheckRejects) {
  testsupport::TempDir dir;
  // The long line is line 3 of the fortune file: the finding says so.
  const std::string quotes = dir.writeFile("quotes", "Short\n%\n" + std::string(40000, 'x') + "\n%\n").string();
  const VqtResult imported = runVqtOnHost({"import", "--fortune", quotes, "-C", dir.path().string()});
  EXPECT_EQ(imported.status, 1);
  EXPECT_EQ(imported.err, "vqt: the verse file would not pass check; nothing written\n");
  // The reported column, 32767, is the first byte past the limit of 32766.
  EXPECT_TRUE(imported.out.starts_with(quotes + ":3:32767: error: line is longer than 32766 bytes")) << imported.out;
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "VORQUOTE.VQT"));

  std::string many;
  // Each "v\n%\n" is one entry, so the file holds 32768, one more than the limit.
  for (int k = 0; k < 32768; ++k) many += "v\n%\n";
  dir.writeFile("many", many);
  const VqtResult tooMany = runVqtOnHost({"import", "--fortune", (dir.path() / "many").string(), "-C", dir.path().string()});
  EXPECT_EQ(tooMany.status, 1);
  EXPECT_NE(tooMany.err.find("holds 32768 entries, but VORLIX picks among at most 32767 verses"), std::string::npos) << tooMany.err;
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "VORQUOTE.VQT"));
}

}  // namespace
