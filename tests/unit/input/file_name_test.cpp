/*
 * Checks how names become full names and which entry a name picks. normalizeFileName is run on a
 * table of names and current directories, and each result is compared with the full name or with
 * the code that raisedBy reports (0 where the name is accepted). Further tests cover bad
 * characters and the 129-character limit, device names read from the four bytes before a colon,
 * strict and lenient short forms of host names, and the choice of a directory entry for one
 * component.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "input_test_support.h"
#include "test_text.h"
#include "versecore/file_name.h"

namespace versecore {
namespace {

using testing::raisedBy;
using testsupport::repeated;

// Drive C is always current, and only C has a directory. So "d:x" has no directory to join and is
// refused with 68, while "d:\\x" needs none and is accepted.
class FixedDirectories final : public CurrentDirectories {
 public:
  explicit FixedDirectories(std::optional<std::string> current) : current_(std::move(current)) {}
  char currentDrive() const override { return 'C'; }
  std::optional<std::string> currentDirectory(char drive) const override {
    return drive == 'C' ? current_ : std::nullopt;
  }

 private:
  // Absent means drive C has no current directory either; an empty string is the root.
  std::optional<std::string> current_;
};

struct NameCase {
  const char* name;
  const char* currentDirectory;
  // When this is nullptr, only the error code is checked.
  const char* fullName;  // nullptr when refused
  ErrorCode error;
};

TEST(NormalizeFileName, FollowsTheNameRules) {
  // From the table: bytes beyond eight in a name without a dot move into the extension
  // ("ABCDEFGHIJ" becomes "ABCDEFGH.IJ"). An extension beyond three is cut ("FILE.TEXT" becomes
  // "FILE.TEX"). A name over eight bytes that has its own dot, a second dot, or a ".." above the
  // root is refused with 64.
  const NameCase cases[] = {
      {"vorquote.vqt", "", "C:\\VORQUOTE.VQT", 0},
      {"VORQUOTE.VQT", "", "C:\\VORQUOTE.VQT", 0},
      {"vorquote.vqt", "VERSES\\OLD", "C:\\VERSES\\OLD\\VORQUOTE.VQT", 0},
      {"C:\\VERSES\\..\\VORQUOTE.VQT", "", "C:\\VORQUOTE.VQT", 0},
      {"C:\\..\\VORQUOTE.VQT", "", nullptr, 64},
      {"..\\VORQUOTE.VQT", "", nullptr, 64},
      {"..\\X", "VERSES", "C:\\X", 0},
      {"..\\..\\X", "VERSES", nullptr, 64},
      {"C:\\A\\.\\B", "", "C:\\A\\B", 0},
      {".\\B", "VERSES", "C:\\VERSES\\B", 0},
      {"C:\\VERSE+1\\VORQUOTE.VQT", "", nullptr, 64},
      {"C:\\VERSEFILES\\VORQUOTE.VQT", "", "C:\\VERSEFIL.ES\\VORQUOTE.VQT", 0},
      {"C:\\LONGERNAME.DIR\\VORQUOTE.VQT", "", nullptr, 64},
      {"C:\\A*\\VORQUOTE.VQT", "", "C:\\A*\\VORQUOTE.VQT", 0},
      {"C:\\VORQ*.VQT", "", "C:\\VORQ*.VQT", 0},
      {"ABCDEFGHIJ.TXT", "", nullptr, 64},
      {"ABCDEFGHIJ", "", "C:\\ABCDEFGH.IJ", 0},
      {"FILE.TEXT", "", "C:\\FILE.TEX", 0},
      {"A.B.C", "", nullptr, 64},
      {".X", "", nullptr, 64},
      {"..X", "", nullptr, 64},
      {"C:\\...", "", nullptr, 64},
      {"verses/\\vorquote.vqt", "", "C:\\VERSES/\\VORQUOTE.VQT", 0},
      {"c:/verses/x", "", "C:/VERSES/X", 0},
      {"C:\\A\x01", "", nullptr, 64},
      {"C:\\\x81\xE9", "", "C:\\\x81\xE9", 0},
      {"d:x", "", nullptr, 68},
      {"d:\\x", "", "D:\\X", 0},
      {"x", nullptr, nullptr, 68},
      {"C:\\x", nullptr, "C:\\X", 0},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name);
    const FixedDirectories directories(c.currentDirectory ? std::optional<std::string>(c.currentDirectory)
                                                          : std::nullopt);
    std::string result;
    // result is assigned only when no error is raised, so a refused name leaves it empty.
    EXPECT_EQ(raisedBy([&] { result = normalizeFileName(c.name, directories); }), c.error);
    if (c.fullName) {
      EXPECT_EQ(result, c.fullName);
    }
  }
}

TEST(NormalizeFileName, RefusesEveryBadCharacter) {
  const FixedDirectories root("");
  for (const char bad : kBadNameCharacters) {
    SCOPED_TRACE(std::string(1, bad));
    EXPECT_EQ(raisedBy([&] { normalizeFileName(std::string("AB") + bad, root); }), 64);
  }
  // A control byte is refused as well, while a trailing blank is kept in the full name.
  EXPECT_EQ(raisedBy([&] { normalizeFileName("AB\x1F", root); }), 64);
  EXPECT_EQ(normalizeFileName("AB ", root), "C:\\AB ");
}

TEST(NormalizeFileName, LimitsTheFullNameTo129Characters) {
  const FixedDirectories root("");
  const std::string thirteenDirectories = "C:\\" + repeated("ABCDEFGH\\", 13);  // 120 characters
  struct LengthCase {
    std::string name;
    ErrorCode error;
  };
  const LengthCase cases[] = {
      {thirteenDirectories + "ABCDE.XYZ", 0},           // 129
      {thirteenDirectories + "ABCDEF.XYZ", 64},         // 130
      {thirteenDirectories + "ABCDEFGHI", 64},          // the inserted "." counts: 130
      {thirteenDirectories + "ABCDE.XYZZZZ", 0},        // dropped bytes do not count
      {thirteenDirectories + "ABCDEFGH.XY\\..\\X", 64}, // too long before ".." shortens it
  };
  for (const LengthCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(raisedBy([&] { normalizeFileName(c.name, root); }), c.error);
  }
  // The current directory counts as well.
  const FixedDirectories deep(repeated("ABCDEFGH\\", 12) + "ABCDEFGH");  // "C:\" + 116 + "\"
  // A relative name is measured after the current directory is joined to it: 3 + 116 + 1 + 9 gives
  // 129, one byte more is refused.
  EXPECT_EQ(normalizeFileName("ABCDE.XYZ", deep).size(), 129u);
  EXPECT_EQ(raisedBy([&] { normalizeFileName("ABCDEF.XYZ", deep); }), 64);
}

TEST(DeviceNames, AreTheFirstFourBytesBeforeAColon) {
  struct DeviceCase {
    const char* name;
    std::optional<std::string_view> device;
  };
  // Each of the nine names in kDevices appears once among the accepted cases. A name without a
  // colon, five bytes before the colon, or COM3 and LPT4 give no device.
  const DeviceCase cases[] = {
      {"KYBD:\\VORQUOTE.VQT", "KYBD"}, {"kybd:\\VORQUOTE.VQT", "KYBD"}, {"Lpt1:", "LPT1"},
      {"SCRN:x", "SCRN"},               {"cons:", "CONS"},               {"COM1:\\X", "COM1"},
      {"com2:", "COM2"},                {"LPT2:", "LPT2"},               {"lpt3:", "LPT3"},
      {"PIPE:\\VORQUOTE.VQT", "PIPE"},  {"KYBD", std::nullopt},          {"KYBDX:", std::nullopt},
      {"KYB:X", std::nullopt},          {"COM3:", std::nullopt},         {"LPT4:", std::nullopt},
  };
  for (const DeviceCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<Device> device = deviceOf(c.name);
    EXPECT_EQ(device ? std::optional<std::string_view>(device->name) : std::nullopt, c.device);
  }
  EXPECT_EQ(kDevices.size(), 9u);
}

TEST(ShortForms, OfHostNames) {
  struct FormCase {
    const char* hostName;
    std::optional<std::string> strict;
    std::string lenient;
  };
  // Strict gives none for a leading dot, a second dot, an extension over three bytes or a bad
  // character. Lenient drops the leading dot, stops at a second dot and turns a bad character into
  // "_". With "LongExtension.text" the name's bytes beyond eight fill the extension and the old
  // one is lost.
  const FormCase cases[] = {
      {"Documents", "DOCUMENT.S", "DOCUMENT.S"},
      {"vorquote.vqt", "VORQUOTE.VQT", "VORQUOTE.VQT"},
      {"readme", "README", "README"},
      {"Documentation1", "DOCUMENT.ATI", "DOCUMENT.ATI"},
      {".config", std::nullopt, "CONFIG"},
      {"my.dir.x", std::nullopt, "MY.DIR"},
      {"LongExtension.text", std::nullopt, "LONGEXTE.NSI"},
      {"a+b", std::nullopt, "A_B"},
      {"..", std::nullopt, "_"},
  };
  for (const FormCase& c : cases) {
    SCOPED_TRACE(c.hostName);
    EXPECT_EQ(shortFormOf(c.hostName), c.strict);
    EXPECT_EQ(lenientShortFormOf(c.hostName), c.lenient);
  }
}

TEST(ChooseEntry, ExactNameWinsElseFirstInByteOrder) {
  struct EntryCase {
    const char* component;
    std::vector<std::string> entries;
    std::optional<std::string> chosen;
  };
  // An exact byte match wins over a short-form match. Among short-form matches the first in byte
  // order wins: 'V' is 0x56 and 'v' is 0x76, so "VorQuote.VQT" wins. A component with "*" chooses
  // nothing.
  const EntryCase cases[] = {
      {"DOCUMENT.S", {"Documents", "DOCUMENT.S"}, "DOCUMENT.S"},
      {"VORQUOTE.VQT", {"vorquote.vqt", "VorQuote.VQT", "other"}, "VorQuote.VQT"},
      {"DOCUMENT.ATI", {"Documentation2", "Documentation1"}, "Documentation1"},
      {"DOCUMENT.S", {"documents"}, "documents"},
      {"A*", {"A*", "ab"}, std::nullopt},
      {"MISSING", {"missing.txt", ".missing"}, std::nullopt},
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.component);
    EXPECT_EQ(chooseEntry(c.component, c.entries), c.chosen);
  }
}

}  // namespace
}  // namespace versecore
