// Faults the fuzz targets found, kept as cases: a relative name completed
// from a current directory deeper than a full name may be long, and a tab on
// a display narrower than one tab stop (which never reached a stop before).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "memory_display.h"
#include "versecore/file_name.h"
#include "versecore/run_error.h"
#include "versecore/text_screen.h"

namespace {

class DeepDirectory final : public versecore::CurrentDirectories {
 public:
  explicit DeepDirectory(std::string directory) : directory_(std::move(directory)) {}
  char currentDrive() const override { return 'C'; }
  std::optional<std::string> currentDirectory(char) const override { return directory_; }

 private:
  std::string directory_;
};

versecore::ErrorCode raisedBy(std::string_view name, const versecore::CurrentDirectories& directories) {
  try {
    versecore::normalizeFileName(name, directories);
  } catch (const versecore::RunError& error) {
    return error.code;
  }
  return 0;
}

TEST(FuzzFinding, CurrentDirectoryBeyondTheLongestFullName) {
  std::string deep = "ABCDEFGH";
  while (deep.size() < 140) deep += "\\ABCDEFGH";
  const DeepDirectory directories(deep);
  for (const char* name : {"C:", "VORQUOTE.VQT", "..\\X"}) EXPECT_EQ(raisedBy(name, directories), 64) << name;
  // An absolute name does not take the current directory.
  EXPECT_EQ(raisedBy("C:\\X", directories), 0);
}

TEST(FuzzFinding, TabOnADisplayNarrowerThanOneTabStop) {
  struct Case {
    int columns;
    int startColumn;
    const char* firstRow;  // after printing a tab and "X" from the start column
    versecore::Position cursor;
  };
  const Case cases[] = {
      {1, 1, " ", {2, 2}},
      {5, 1, "     ", {2, 2}},
      {5, 4, "@@@  ", {2, 2}},
      {7, 7, "@@@@@@ ", {2, 2}},
      {8, 1, "        ", {2, 2}},
      {9, 3, "@@      X", {1, 10}},
  };
  for (const Case& c : cases) {
    versecore::MemoryDisplay display(c.columns, 4, {1, c.startColumn}, {'@', 7});
    versecore::TextScreen screen(display);
    screen.writeUnfitted("\tX");
    EXPECT_EQ(display.rowText(1), c.firstRow) << c.columns << " columns";
    EXPECT_EQ(display.cursor(), c.cursor) << c.columns << " columns";
    if (c.cursor.row == 2) {
      EXPECT_EQ(display.cell({2, 1}).glyph, 'X') << c.columns << " columns";
    }
  }
}

}  // namespace
