// vqt add, new and bibles: verses from a verse source (a fake here; the
// installed Bibles through the real program at the end), wrapped and
// referenced, line 4 updated, --bible and the user's language, refusals
// before anything is written, duplicates warned about, and two adds at once
// keeping both verses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "failing_read_host.h"
#include "run_binary.h"
#include "vqt_test_support.h"

namespace {

using namespace vqttest;
using testsupport::FakeVerseSource;

// The source text begins with a marker and a blank that the written lines lack, and it is too long
// for one line.
const std::string kJohn316Text =
    "\xC2\xB6 For God so loved the world, that he gave his only begotten Son, that whosoever believeth in him "
    "should not perish, but have everlasting life.";
// The expected wrap breaks after "whosoever", and the reference line begins with two blanks and
// "-- ".
const std::vector<std::string> kJohn316Lines = {
    "For God so loved the world, that he gave his only begotten Son, that whosoever",
    "believeth in him should not perish, but have everlasting life.", "  -- John 3:16"};

// Answers are keyed first by module ID, then by the reference exactly as the test passes it ("1
// Cor 13:4", "Hebrew"). The first module, KJV, is the default one.
FakeVerseSource standInBibles() {
  FakeVerseSource source;
  source.modules = {testsupport::bible("KJV", "engKJV2006eb", "en", "King James Version"),
                    testsupport::bible("RV1909", "spaRV1909eb", "es", "Reina Valera 1909")};
  auto& kjv = source.answers["engKJV2006eb"];
  kjv["John 3:16"] = FakeVerseSource::verse("John", 3, 16, kJohn316Text);
  kjv["John 11:35"] = FakeVerseSource::verse("John", 11, 35, "Jesus wept.");
  // A two-verse lookup is built from a one-verse lookup by raising lastVerse to 2 and appending
  // the second verse. Both texts end in "\n", which the expected lines show is not written.
  vqt::Lookup psalm = FakeVerseSource::verse("Psalms", 23, 1, "The LORD is my shepherd; I shall not want.\n");
  psalm.passages[0].lastVerse = 2;
  psalm.passages[0].verses.push_back(
      {"Psalms 23:2", "He maketh me to lie down in green pastures: he leadeth me beside the still waters.\n"});
  kjv["Psalms 23:1-2"] = psalm;
  kjv["1 Cor 13:4"] = FakeVerseSource::verse("1 Corinthians", 13, 4, "Charity suffereth long, and is kind;");
  // A fault answer: adding this reference must refuse with the out-of-range message naming Psalms
  // 151:1.
  kjv["Ps 151:1"] = FakeVerseSource::fault(vqt::LookupFault::kOutOfRange, "Psalms 151:1");
  kjv["Hebrew"] = FakeVerseSource::verse("Psalms", 119, 1, "\xD7\x90 ALEPH.");
  source.answers["spaRV1909eb"]["Salmos 23:1"] =
      FakeVerseSource::verse("Salmos", 23, 1, "Salmo de David. JEHOV\xC3\x81 es mi pastor; nada me faltar\xC3\xA1.");
  return source;
}

std::vector<std::string> withHeader(const std::string& screen, const std::string& color, int count,
                                    const std::vector<std::vector<std::string>>& verses) {
  std::vector<std::string> lines = {kSignature, screen, color, std::to_string(count)};
  for (const auto& verse : verses) {
    lines.insert(lines.end(), verse.begin(), verse.end());
    lines.push_back("@");
  }
  return lines;
}

TEST(VqtAdd, NewWritesAValidFileAndAddAppendsAndCounts) {
  testsupport::TempDir dir;
  FakeVerseSource source = standInBibles();
  // new takes its directory through -C, while add below takes it as its first positional argument.
  const VqtResult created = runVqtOnHost({"new", "-C", dir.path().string(), "John 3:16"}, &source);
  ASSERT_EQ(created.status, 0) << created.err;
  EXPECT_EQ(created.err, "");
  // A verse from the default Bible gets a reference line with no Bible name. RV1909 verses get
  // "(RV1909)" appended.
  EXPECT_EQ(readFile(dir.path() / "VORQUOTE.VQT"), crlfFile(withHeader("NOCLS", "14", 1, {kJohn316Lines})));

  // Words of one reference typed without quotes are one reference again.
  const VqtResult added = runVqtOnHost({"add", dir.path().string(), "John", "11:35", "Psalms 23:1-2", "1", "Cor", "13:4"},
                                       &source);
  ASSERT_EQ(added.status, 0) << added.err;
  // The count becomes 4. Each psalm verse begins its own line, and the second is wrapped. The
  // reference keeps the range "23:1-2" and uses the book name the source returned, so "1 Cor"
  // becomes "1 Corinthians".
  EXPECT_EQ(readFile(dir.path() / "VORQUOTE.VQT"),
            crlfFile(withHeader("NOCLS", "14", 4,
                                {kJohn316Lines,
                                 {"Jesus wept.", "  -- John 11:35"},
                                 {"The LORD is my shepherd; I shall not want.",
                                  "He maketh me to lie down in green pastures: he leadeth me beside the still",
                                  "waters.", "  -- Psalms 23:1-2"},
                                 {"Charity suffereth long, and is kind;", "  -- 1 Corinthians 13:4"}})));
  EXPECT_EQ(runVqtOnHost({"check", dir.path().string()}).out, "4 verses, line 4 says 4: ok\n");
}

TEST(VqtAdd, AnotherBibleByNameInAnyCaseAndTheUsersLanguage) {
  testsupport::TempDir dir;
  FakeVerseSource source = standInBibles();
  // Both the short name in lower case and the module ID in upper case select the Spanish Bible.
  // --force is needed because the second round replaces the file the first round wrote.
  for (const std::string name : {"rv1909", "SPARV1909EB"}) {
    vqt::PosixFileHost files;
    const VqtResult created = runVqtWith({"new", "--force", "--bible", name, "-C", dir.path().string(), "Salmos 23:1"},
                                         files, source);
    ASSERT_EQ(created.status, 0) << created.err;
    // "Á" has no code page 437 form: shown as "A" and said so; "á" is 0xA0.
    EXPECT_EQ(created.err, "vqt: warning: Salmos 23:1 (RV1909): not in code page 437: \xC3\x81 shown as A\n");
    EXPECT_EQ(readFile(dir.path() / "VORQUOTE.VQT"),
              crlfFile(withHeader("NOCLS", "14", 1,
                                  {{"Salmo de David. JEHOVA es mi pastor; nada me faltar\xA0.", "  -- Salmos 23:1 (RV1909)"}})));
  }
}

TEST(VqtAdd, TheLanguageOfTheHostGoesToTheSource) {
  testsupport::TempDir dir;
  FakeVerseSource source = standInBibles();
  vqt::PosixFileHost files;
  SameFileProbe probe;
  std::ostringstream out;
  std::ostringstream err;
  const FixedDayClock someDay({2026, 12, 13});
  // The host carries the real files, the fake source, a fixed day and "es_ES.UTF-8" as the
  // language. Only that language reaching the source is checked.
  vqt::VqtHost host{files, source, probe, out, err, false, {}, someDay, vqt::codePageToUtf8, "es_ES.UTF-8"};
  EXPECT_EQ(vqt::runVqt({"vqt", "new", "-C", dir.path().string(), "John 11:35"}, host), 0) << err.str();
  // Exactly one language was asked of the source, and it is the host's.
  EXPECT_EQ(source.languagesAsked, (std::vector<std::string>{"es_ES.UTF-8"}));
}

TEST(VqtAdd, NewTakesScreenOptionColourAndRefusesToReplace) {
  testsupport::TempDir dir;
  FakeVerseSource source = standInBibles();
  ASSERT_EQ(runVqtOnHost({"new", "--cls", "--colour", "11", "-C", dir.path().string(), "John 11:35"}, &source).status, 0);
  const std::string first = crlfFile(withHeader("CLS", "11", 1, {{"Jesus wept.", "  -- John 11:35"}}));
  EXPECT_EQ(readFile(dir.path() / "VORQUOTE.VQT"), first);
  // A second new without --force fails with status 1 and leaves the first file byte for byte as it
  // was.
  const VqtResult again = runVqtOnHost({"new", "-C", dir.path().string(), "John 3:16"}, &source);
  EXPECT_EQ(again.status, 1);
  EXPECT_EQ(again.err, "vqt: " + dir.path().string() + "/VORQUOTE.VQT exists; --force replaces it\n");
  EXPECT_EQ(readFile(dir.path() / "VORQUOTE.VQT"), first);
  EXPECT_EQ(runVqtOnHost({"new", "--force", "-C", dir.path().string(), "John 3:16"}, &source).status, 0);
  // With --force, the replaced file is kept as VORQUOTE.BAK with the old bytes unchanged.
  EXPECT_EQ(readFile(dir.path() / "VORQUOTE.BAK"), first);
}

TEST(VqtAdd, RefusalsComeBeforeAnythingIsWritten) {
  struct Refusal {
    const char* name;
    std::vector<std::string> arguments;
    std::string error;
  };
  // In the first case "John 3:16" would succeed, yet nothing is written. Every reference is
  // checked before the file is touched.
  const std::vector<Refusal> refusals = {
      {"a verse beyond the versification",
       {"John 3:16", "Ps 151:1"},
       "vqt: Psalms 151:1 is not in KJV (engKJV2006eb): its versification has no such chapter or verse; nothing written\n"},
      {"an unknown book",
       {"Revelations 3:20"},
       "vqt: 'Revelations 3:20': no book 'Revelations' in KJV (engKJV2006eb); did you mean Revelation?; nothing written\n"},
      {"no code page form", {"Hebrew"},
       "vqt: Psalms 119:1: no code page 437 form for \xD7\x90; --force writes '?' for them; nothing written\n"},
      {"a Bible not installed",
       {"--bible", "NIV", "John 3:16"},
       "vqt: no installed Bible is called 'NIV'; installed: KJV (engKJV2006eb), RV1909 (spaRV1909eb) (see 'vqt bibles')\n"},
  };
  for (const Refusal& r : refusals) {
    testsupport::TempDir dir;
    const std::string before = crlfFile(withHeader("NOCLS", "14", 1, {{"Jesus wept.", "  -- John 11:35"}}));
    dir.writeFile("VORQUOTE.VQT", before);
    FakeVerseSource source = standInBibles();
    std::vector<std::string> arguments = {"add", dir.path().string()};
    arguments.insert(arguments.end(), r.arguments.begin(), r.arguments.end());
    const VqtResult result = runVqtOnHost(arguments, &source);
    EXPECT_EQ(result.status, 1) << r.name;
    EXPECT_EQ(result.err, r.error) << r.name;
    // The file is unchanged and no backup exists, so a refusal leaves the directory exactly as it
    // was.
    EXPECT_EQ(readFile(dir.path() / "VORQUOTE.VQT"), before) << r.name;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "VORQUOTE.BAK")) << r.name;
  }
}

TEST(VqtAdd, WithoutTheDefaultBibleTheInstalledOnesAreNamed) {
  testsupport::TempDir dir;
  FakeVerseSource source = standInBibles();
  // Erasing the first module removes KJV, the default, so only RV1909 remains to be named in the
  // message.
  source.modules.erase(source.modules.begin());
  const VqtResult result = runVqtOnHost({"new", "-C", dir.path().string(), "John 3:16"}, &source);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "vqt: the default Bible, KJV, is not installed; choose one with --bible: RV1909 (spaRV1909eb), or install "
            "one with SWORD's module manager or 'apt-get install sword-text-kjv'\n");
  // The refusal comes before new creates any file.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "VORQUOTE.VQT"));
}

TEST(VqtAdd, AVerseAlreadyInTheFileIsAddedWithAWarning) {
  testsupport::TempDir dir;
  // The file already has John 11:35 with another Bible's suffix, and the text of John 3:16 wrapped
  // differently under a reference line of its own.
  dir.writeFile("VORQUOTE.VQT", crlfFile(withHeader("NOCLS", "14", 2,
                                                    {{"Jesus wept.", "  -- John 11:35 (WEB)"},
                                                     {"For God so loved the world, that he gave his only begotten Son,",
                                                      "that whosoever believeth in him should not perish, but have",
                                                      "everlasting life.", "  -- My favourite"}})));
  FakeVerseSource source = standInBibles();
  const VqtResult added = runVqtOnHost({"add", dir.path().string(), "John 11:35", "John 3:16", "John 3:16"}, &source);
  ASSERT_EQ(added.status, 0) << added.err;
  // John 11:35 matches verse 1 by reference despite the "(WEB)" suffix. John 3:16 matches verse 2
  // by text despite the other wrap and reference. Given twice, both copies name the file's verse
  // 2. Each match only warns, so status stays 0.
  EXPECT_EQ(added.err,
            "vqt: warning: John 11:35 is verse 1 already (same reference); added again\n"
            "vqt: warning: John 3:16 is verse 2 already (same text); added again\n"
            "vqt: warning: John 3:16 is verse 2 already (same text); added again\n");
  // 2 verses in the file plus 3 added, duplicates included, give 5.
  EXPECT_EQ(runVqtOnHost({"check", dir.path().string()}).out, "5 verses, line 4 says 5: ok\n");
}

TEST(VqtAdd, AVerseGivenTwiceIsWarnedAboutByItsNumberAfterTheFilesVerses) {
  testsupport::TempDir dir;
  dir.writeFile("VORQUOTE.VQT", crlfFile(withHeader("NOCLS", "14", 1, {{"Charity never faileth."}})));
  FakeVerseSource source = standInBibles();
  const VqtResult added = runVqtOnHost({"add", dir.path().string(), "John 11:35", "John 11:35"}, &source);
  ASSERT_EQ(added.status, 0) << added.err;
  // The file's one verse has no reference line, so nothing in the file matches. The first John
  // 11:35 added becomes verse 2, and the second copy is warned about as that verse.
  EXPECT_EQ(added.err, "vqt: warning: John 11:35 is verse 2 already (same reference); added again\n");
}

TEST(VqtAdd, AReadErrorMidwayLeavesTheFileAsItWas) {
  const std::string before = crlfFile(withHeader("NOCLS", "14", 1, {{"Jesus wept.", "  -- John 11:35"}}));
  // The first reading, the verses read again for the duplicate warning, the
  // copy into the new file.
  for (const int failingOpen : {1, 2, 3}) {
    testsupport::TempDir dir;
    dir.writeFile("VORQUOTE.VQT", before);
    // failingOpen selects which of the three openings listed above fails.
    FailingReadHost host(failingOpen);
    FakeVerseSource source = standInBibles();
    const VqtResult result = runVqtWith({"add", dir.path().string(), "John 3:16"}, host, source);
    // A read failure ends with status 2, unlike the refusals, which end with 1.
    EXPECT_EQ(result.status, 2) << failingOpen << ": " << result.err;
    // The message carries the system's text for EIO.
    EXPECT_NE(result.err.find(std::strerror(EIO)), std::string::npos) << failingOpen << ": " << result.err;
    EXPECT_EQ(readFile(dir.path() / "VORQUOTE.VQT"), before) << failingOpen;
    // The directory holds only the old file afterwards: no backup and no partly written file.
    EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"VORQUOTE.VQT"}) << failingOpen;
  }
}

TEST(VqtAdd, RefusesAFileWithCheckErrors) {
  testsupport::TempDir dir;
  const std::string before = crlfFile(withHeader("NOCLS", "14", 5, {{"Jesus wept."}}));
  dir.writeFile("VORQUOTE.VQT", before);
  FakeVerseSource source = standInBibles();
  const VqtResult result = runVqtOnHost({"add", dir.path().string(), "John 3:16"}, &source);
  EXPECT_EQ(result.status, 1);
  // add refuses a file that check would fault, names the count of errors, and writes nothing.
  EXPECT_EQ(result.err, "vqt: " + dir.path().string() +
                            "/VORQUOTE.VQT: 1 verse, line 4 says 5: 1 error; nothing written: run 'vqt check' to see them and 'vqt fix' to repair\n");
  EXPECT_EQ(readFile(dir.path() / "VORQUOTE.VQT"), before);
}

TEST(VqtBibles, ListsTheInstalledBiblesOrSaysThereIsNone) {
  FakeVerseSource source = standInBibles();
  const VqtResult listed = runVqtOnHost({"bibles"}, &source);
  EXPECT_EQ(listed.status, 0);
  // Columns are padded to line up, and the default Bible is marked.
  EXPECT_EQ(listed.out,
            "KJV     engKJV2006eb  en  King James Version (default)\n"
            "RV1909  spaRV1909eb   es  Reina Valera 1909\n");
  FakeVerseSource none;
  const VqtResult empty = runVqtOnHost({"bibles"}, &none);
  // With no Bible installed, the listing is empty, and the reason goes to the error stream with
  // status 1.
  EXPECT_EQ(empty.status, 1);
  EXPECT_EQ(empty.out, "");
  EXPECT_EQ(empty.err, "vqt: no Bible is installed; install one with SWORD's module manager or 'apt-get install sword-text-kjv'\n");
}

// The real program with the installed Bibles (SWORD's Debian modules).
class VqtAddProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    // The module's conf file is looked for under both spellings of its name.
    if (!std::filesystem::exists("/usr/share/sword/mods.d/engkjv2006eb.conf") &&
        !std::filesystem::exists("/usr/share/sword/mods.d/engKJV2006eb.conf")) {
      GTEST_SKIP() << "the SWORD module of the King James Version is not installed (apt-get install sword-text-kjv)";
    }
  }

  // Starts vqt with `arguments` and `language` in LANG (LC_ALL and LC_MESSAGES empty).
  static testsupport::StartedBinary start(const std::vector<std::string>& arguments, const std::string& language = "C") {
    // LC_ALL and LC_MESSAGES are set empty because either would otherwise take precedence over
    // LANG, and the tests need LANG alone to choose the language.
    return testsupport::startBinary(VQT_BINARY, arguments,
                                    {.environment = {"LC_ALL=", "LC_MESSAGES=", "LANG=" + language}});
  }

  static int wait(const testsupport::StartedBinary& child) {
    std::string output;
    // The child's output is collected and dropped; only its exit status is returned.
    return testsupport::exitStatusOf(testsupport::finishBinary(child, output));
  }

  // Each test gets a fresh fixture, and so a fresh empty directory.
  testsupport::TempDir dir_;
};

TEST_F(VqtAddProcess, TwoAddsAtOnceKeepBothVerses) {
  dir_.writeFile("VORQUOTE.VQT", crlfFile(withHeader("NOCLS", "14", 1, {{"First"}})));
  const testsupport::StartedBinary one = start({"add", dir_.path().string(), "John 11:35"});
  // Both processes are started before either is waited on, so the two adds can overlap.
  const testsupport::StartedBinary two = start({"add", dir_.path().string(), "Jn 3:16"});
  EXPECT_EQ(wait(one), 0);
  EXPECT_EQ(wait(two), 0);
  const std::string after = readFile(dir_.path() / "VORQUOTE.VQT");
  EXPECT_NE(after.find("Jesus wept.\r\n  -- John 11:35\r\n@\r\n"), std::string::npos) << after;
  EXPECT_NE(after.find("everlasting life.\r\n  -- John 3:16\r\n@\r\n"), std::string::npos) << after;
  // Count 3 and both verses present show that neither add overwrote the other's verse.
  EXPECT_TRUE(after.starts_with(kSignature + "\r\nNOCLS\r\n14\r\n3\r\n")) << after;
}

TEST_F(VqtAddProcess, BookNamesInTheLanguageOfLang) {
  if (!std::filesystem::exists("/usr/share/sword/mods.d/spaRV1909eb.conf")) GTEST_SKIP() << "sword-text-sparv is not installed";
  // One argument holds two references separated by "; ", with Spanish book abbreviations read
  // under a Spanish LANG. The expected bytes are the code page 437 forms of the text.
  EXPECT_EQ(wait(start({"new", "-C", dir_.path().string(), "--bible", "rv1909", "Sal 23:1; Juan 11:35"}, "es_ES.UTF-8")), 0);
  EXPECT_EQ(readFile(dir_.path() / "VORQUOTE.VQT"),
            crlfFile(withHeader("NOCLS", "14", 2,
                                {{"Salmo de David. JEHOVA es mi pastor; nada me faltar\xA0.", "  -- Salmos 23:1 (RV1909)"},
                                 {"Y llor\xA2 Jes\xA3s.", "  -- Juan 11:35 (RV1909)"}})));
  // English names always work; the reference line is in the user's language.
  EXPECT_EQ(wait(start({"add", dir_.path().string(), "--bible", "RV1909", "Revelation 3:20"}, "es_ES.UTF-8")), 0);
  // The English book name was typed, yet the reference line uses the Spanish name.
  EXPECT_NE(readFile(dir_.path() / "VORQUOTE.VQT").find("  -- Apocalipsis 3:20 (RV1909)\r\n@\r\n"), std::string::npos);
}

TEST_F(VqtAddProcess, TheCommonEnglishNamesOfTheShippedFile) {
  // A Roman numeral before an abbreviated book and a lower-case abbreviation are both accepted.
  EXPECT_EQ(wait(start({"new", "-C", dir_.path().string(), "I Sam 3:10", "rev 22:21"}, "en_GB.UTF-8")), 0);
  const std::string file = readFile(dir_.path() / "VORQUOTE.VQT");
  EXPECT_NE(file.find("  -- 1 Samuel 3:10\r\n@\r\n"), std::string::npos) << file;
  EXPECT_NE(file.find("  -- Revelation 22:21\r\n@\r\n"), std::string::npos) << file;
}

}  // namespace
