/*
 * Tests InputFileTable against FakeFileSystem, which keeps files in memory under their full names,
 * puts drive C in VERSES, and records every full name it is asked to open. The table turns a typed
 * name into a full name, then checks the name, the slot and any device prefix in that order. A
 * successful open leaves a TextInputFile in its slot until that file or the whole table is closed.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "input_test_support.h"
#include "versecore/ports/file_system.h"

namespace versecore {
namespace {

using testing::raisedBy;

// Files kept in memory under their full names; a keyboard when one is given.
class FakeFileSystem final : public FileSystem {
 public:
  char currentDrive() const override { return 'C'; }
  // Only drive C has a current directory; a name on another drive, such as d:x, is refused by the
  // table with 68.
  std::optional<std::string> currentDirectory(char drive) const override {
    return drive == 'C' ? std::optional<std::string>("VERSES") : std::nullopt;
  }
  std::unique_ptr<ByteSource> openFile(std::string_view fullName) override {
    // Each name is recorded before the lookup, so a failed lookup still shows in opened.
    opened.emplace_back(fullName);
    const auto found = files.find(std::string(fullName));
    if (found == files.end()) raiseRunError(errors::kFileNotFound);
    return std::make_unique<MemoryByteSource>(found->second);
  }
  std::unique_ptr<ByteSource> openKeyboard() override {
    if (!keyboard) raiseRunError(errors::kDeviceUnavailable);
    return std::make_unique<MemoryByteSource>(*keyboard, SourceKind::kKeyboard);
  }

  std::map<std::string, std::string> files;
  std::optional<std::string> keyboard;
  std::vector<std::string> opened;
};

class InputFileTableTest : public ::testing::Test {
 protected:
  InputFileTableTest() {
    fileSystem.files["C:\\VERSES\\VORQUOTE.VQT"] = "verses\r\n";
    fileSystem.files["C:\\VORQUOTE.VQT"] = "root\r\n";
  }
  FakeFileSystem fileSystem;
  InputFileTable table{fileSystem};
};

TEST_F(InputFileTableTest, OpensTheFullNameOfAName) {
  table.open("vorquote.vqt", 1);
  EXPECT_EQ(table.file(1).readLine(), "verses");
  EXPECT_EQ(table.file(1).fullName(), "C:\\VERSES\\VORQUOTE.VQT");
  table.open("C:\\VERSES\\..\\VORQUOTE.VQT", 255);
  EXPECT_EQ(table.file(255).readLine(), "root");
  // The relative name is placed under C:\VERSES and upper-cased, and the .. is folded away, before
  // openFile sees either name.
  EXPECT_EQ(fileSystem.opened, (std::vector<std::string>{"C:\\VERSES\\VORQUOTE.VQT", "C:\\VORQUOTE.VQT"}));
}

TEST_F(InputFileTableTest, RefusesInTheOrderOfItsChecks) {
  struct OpenCase {
    const char* name;
    int slot;
    ErrorCode error;
  };
  // Wildcards and .. above the root give 64 whatever the slot; then 0, 256 and -1 give 52 before
  // any device is judged. LPT1, LPT2, LPT3, SCRN and CONS give 54, COM ports 64, and PIPE or a
  // keyboard not present give 68.
  const OpenCase cases[] = {
      {"", 1, 52},
      {"", 0, 52},
      {"C:\\..\\X", 0, 64},  // the name is checked before the slot
      {"d:x", 0, 68},
      {"C:\\VORQ*.VQT", 0, 64},
      {"X", 0, 52},
      {"X", 256, 52},
      {"X", -1, 52},
      {"COM1:\\VORQUOTE.VQT", 0, 52},  // the slot is checked before the device
      {"C:\\VORQ*.VQT", 1, 64},
      {"C:\\VORQUOTE.VQ?", 1, 64},
      {"LPT1:\\VORQUOTE.VQT", 1, 54},
      {"scrn:", 1, 54},
      {"CONS:X", 1, 54},
      {"lpt2:", 1, 54},
      {"LPT3:", 1, 54},
      {"PIPE:\\VORQUOTE.VQT", 1, 68},
      {"COM1:\\VORQUOTE.VQT", 1, 64},
      {"com2:", 1, 64},
      {"KYBD:\\VORQUOTE.VQT", 1, 68},  // no keyboard here
      {"C:\\A*\\VORQUOTE.VQT", 1, 53},   // passes the name rules
      {"MISSING.VQT", 1, 53},
  };
  for (const OpenCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(raisedBy([&] { table.open(c.name, c.slot); }), c.error);
    EXPECT_EQ(raisedBy([&] { table.file(1); }), 52);  // a failed open leaves the slot free
  }
}

TEST_F(InputFileTableTest, ASlotHoldsOneFile) {
  table.open("VORQUOTE.VQT", 1);
  // A second open on an occupied slot gives 55 and leaves the first file there unread.
  EXPECT_EQ(raisedBy([&] { table.open("C:\\VORQUOTE.VQT", 1); }), 55);
  EXPECT_EQ(table.file(1).readLine(), "verses");
  table.open("C:\\VORQUOTE.VQT", 2);
  EXPECT_EQ(table.file(2).readLine(), "root");
}

TEST_F(InputFileTableTest, OnlyOpenSlotsHaveFiles) {
  for (const int slot : {0, 1, 2, 255, 256, -1}) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(raisedBy([&] { table.file(slot); }), 52);
  }
}

TEST_F(InputFileTableTest, ClosingFreesTheSlot) {
  table.open("VORQUOTE.VQT", 1);
  TextInputFile& file = table.file(1);
  // Closing through the file itself frees its slot in the table.
  file.close();
  EXPECT_EQ(raisedBy([&] { table.file(1); }), 52);
  table.open("C:\\VORQUOTE.VQT", 1);
  table.open("VORQUOTE.VQT", 3);
  table.closeAll();
  EXPECT_EQ(raisedBy([&] { table.file(1); }), 52);
  EXPECT_EQ(raisedBy([&] { table.file(3); }), 52);
  table.open("VORQUOTE.VQT", 1);
  EXPECT_EQ(table.file(1).readLine(), "verses");
}

TEST_F(InputFileTableTest, KeyboardDeviceInAnyCase) {
  fileSystem.keyboard = "14\r\n";
  table.open("kybd:\\VORQUOTE.VQT", 1);
  TextInputFile& keyboard = table.file(1);
  EXPECT_EQ(keyboard.kind(), SourceKind::kKeyboard);
  EXPECT_EQ(keyboard.readInteger(), 14);
  EXPECT_EQ(raisedBy([&] { keyboard.atEnd(); }), 5);
  // The keyboard comes from openKeyboard whatever the case of kybd:, so openFile is never called.
  EXPECT_TRUE(fileSystem.opened.empty());
}

}  // namespace
}  // namespace versecore
