// The message table: every standard text, and the fallback for numbers
// without one.
#include <gtest/gtest.h>

#include <set>

#include "core/message_table.h"

namespace {

using namespace versecore;

// Every listed number must give exactly its text. Any other number from 1 to 255 gives the
// fallback "Unprintable error" from reportMessageFor itself, because findMessage has no entry at
// 0x1000 plus that number.
TEST(MessageTable, NumberedErrorsHaveTheirStandardTexts) {
  const std::vector<std::pair<int, std::string_view>> table = {
      {2, "Syntax error"}, {3, "RETURN without GOSUB"}, {4, "Out of DATA"}, {5, "Illegal function call"},
      {6, "Overflow"}, {7, "Out of memory"}, {9, "Subscript out of range"}, {10, "Duplicate definition"},
      {11, "Division by zero"}, {13, "Type mismatch"}, {14, "Out of string space"},
      {16, "String formula too complex"}, {19, "No RESUME"}, {20, "RESUME without error"},
      {24, "Device timeout"}, {25, "Device fault"}, {27, "Out of paper"}, {39, "CASE ELSE expected"},
      {40, "Variable required"}, {50, "FIELD overflow"}, {51, "Internal error"},
      {52, "Bad file name or number"}, {53, "File not found"}, {54, "Bad file mode"},
      {55, "File already open"}, {56, "FIELD statement active"}, {57, "Device I/O error"},
      {58, "File already exists"}, {59, "Bad record length"}, {61, "Disk full"},
      {62, "Input past end of file"}, {63, "Bad record number"}, {64, "Bad file name"},
      {67, "Too many files"}, {68, "Device unavailable"}, {69, "Communication-buffer overflow"},
      {70, "Permission denied"}, {71, "Disk not ready"}, {72, "Disk-media error"},
      {73, "Advanced feature unavailable"}, {74, "Rename across disks"}, {75, "Path/File access error"},
      {76, "Path not found"}, {255, "Unprintable error"},
  };
  // withText collects the listed numbers, so the second loop checks only the numbers that have no
  // text.
  std::set<int> withText;
  for (const auto& [number, text] : table) {
    EXPECT_EQ(reportMessageFor(static_cast<ErrorCode>(number)), text) << number;
    withText.insert(number);
  }
  // Number 0 is outside this range and is not checked.
  for (int number = 1; number <= 255; ++number) {
    if (!withText.count(number)) {
      EXPECT_EQ(reportMessageFor(static_cast<ErrorCode>(number)), "Unprintable error") << number;
      EXPECT_FALSE(findMessage(static_cast<std::uint16_t>(0x1000 + number)).has_value()) << number;
    }
  }
}

// Ids outside the numbered-error range are looked up directly. An id in a gap, such as 0x9001,
// gives the fallback text, and reportMessageFor also accepts such an id, as 0x9806 shows.
TEST(MessageTable, OtherGroupsAreLookedUpByTheirOwnId) {
  const std::vector<std::pair<std::uint16_t, std::string_view>> table = {
      {0x8007, "Hit any key to return to system"}, {0x8008, " in "}, {0x8009, " of "}, {0x800A, "line "},
      {0x800B, "module "}, {0x800C, " at address "}, {0x9000, "String space corrupt"},
      {0x9005, "Error in EXE file"}, {0x9006, "STOP"}, {0x9007, "Out of stack space"},
      {0x9400, "No line number in "}, {0x9800, "Requires DOS 2.10 or later"},
      {0x9801, "Error during run-time initialization"}, {0x9802, "Out of memory"},
      {0x9803, "DOS memory-arena error"}, {0x9804, "Far heap corrupt"}, {0x9AFF, "run-time error "},
  };
  // std::hex makes a failure show the id in the same hex form as the table.
  for (const auto& [id, text] : table) EXPECT_EQ(messageText(id), text) << std::hex << id;
  EXPECT_EQ(messageText(0x9001), "Unprintable error");
  EXPECT_EQ(reportMessageFor(0x9806), "Unprintable error");
}

}  // namespace
