// The glyphs of a verse on terminals of three character sets, as the locale
// names them: UTF-8, Latin-1 (a locale built with localedef into a directory
// of the test's own, LOCPATH) and ASCII (LC_ALL=C). Outside UTF-8 a glyph is
// its character in the set or a one-column ASCII stand-in, and no byte 0x80
// to 0x9F (control codes to an 8-bit terminal) is ever written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "pty_harness.h"
#include "temp_dir.h"

namespace {

const std::string kVerseFile =
    "VORQUOTE.VQT - verse file of VORLIX, the Bible verse of the day program 1.0\r\nNOCLS\r\n14\r\n1\r\n"
    "Caf\x82 \x01\xC9\xCD\xBB \x9B \xE1 \x9A\r\n@\r\n";

class LocaleGlyphs : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    locales = new testsupport::TempDir;
    const std::string command = "localedef -i en_US -f ISO-8859-1 " + (locales->path() / "latin1").string() +
                                " > /dev/null 2>&1";
    latin1Built = std::system(command.c_str()) == 0;
  }
  static void TearDownTestSuite() { delete locales; }

  std::string verseShownWith(const std::vector<std::string>& environment) {
    testsupport::TempDir dir;
    dir.writeFile("VORQUOTE.VQT", kVerseFile);
    testsupport::PtyRun run;
    run.program = VORLIX_BINARY;
    run.workingDirectory = dir.path().string();
    run.environment = environment;
    const testsupport::PtyResult result = testsupport::runOnPty(run);
    EXPECT_EQ(result.exitStatus, 0);
    return result.output;
  }

  static testsupport::TempDir* locales;
  static bool latin1Built;
};
testsupport::TempDir* LocaleGlyphs::locales = nullptr;
bool LocaleGlyphs::latin1Built = false;

bool holdsC1Byte(const std::string& bytes) {
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80 && byte <= 0x9F) return true;
  }
  return false;
}

TEST_F(LocaleGlyphs, EachCharacterSetGetsItsOwnForms) {
  struct Case {
    const char* name;
    std::vector<std::string> environment;
    std::string shown;
    bool eightBit;  // a terminal that takes 0x80 to 0x9F for control codes
  };
  std::vector<Case> cases = {
      {"UTF-8", {"LC_ALL=C.UTF-8"}, "Caf\u00e9 \u263a\u2554\u2550\u2557 \u00a2 \u00df \u00dc", false},
      {"ASCII", {"LC_ALL=C"}, "Cafe o+=+ c B U", true},
      {"Latin-1", {"LOCPATH=" + locales->path().string(), "LC_ALL=latin1"}, "Caf\xE9 o+=+ \xA2 \xDF \xDC", true},
  };
  if (!latin1Built) cases.pop_back();
  for (const Case& c : cases) {
    const std::string output = verseShownWith(c.environment);
    EXPECT_NE(output.find(c.shown), std::string::npos) << c.name << ": " << testing::PrintToString(output);
    if (c.eightBit) {
      EXPECT_FALSE(holdsC1Byte(output)) << c.name << ": " << testing::PrintToString(output);
    }
  }
  if (!latin1Built)
    GTEST_SKIP() << "localedef could not build a Latin-1 locale (Debian package locales): Latin-1 not tried";
}

}  // namespace
