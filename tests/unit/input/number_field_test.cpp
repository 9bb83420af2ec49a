/*
 * Checks parseNumber and the field readers of TextInputFile against fixed tables of text and
 * expected results. parseNumber turns one field's text into a double: it takes the &H, &O and bare
 * & radix forms, exponents written with E or D, and type suffixes, and it refuses some inputs with
 * an error code. readInteger reads one field from an in-memory file made by memoryFile, rounds it
 * to a 16-bit integer and leaves the file where the field ends, which readLine and atEnd then
 * show. raisedBy runs a callable and gives the code it raised, or 0 when it raised nothing.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/number_field.h"
#include "input_test_support.h"

namespace versecore {
namespace {

using testing::memoryFile;
using testing::raisedBy;

using namespace std::string_literals;

// Radix values are 16-bit two's complement, so &HFFFF gives -1 and &H8000 gives -32768. The first
// byte that cannot belong to the number ends it ("&H1G" gives 1, "1.2.3" gives 1.2). Blanks, tabs
// and line breaks between digits are skipped, so "1 4" gives 14. Too many digits round to the
// nearest double, so 9007199254740993 becomes 9007199254740992.
TEST(ParseNumber, Values) {
  struct ValueCase {
    std::string text;
    double value;
  };
  const ValueCase cases[] = {
      {"&HE", 14},          {"&o17", 15},         {"&17", 15},
      {"&hff", 255},        {"&HFFFF", -1},       {"&H8000", -32768},
      {"&H7FFF", 32767},    {"&H", 0},            {"&", 0},
      {"&O8", 0},           {"&H1G", 1},          {"& H1", 0},
      {" \t\n&H10", 16},    {"&H0000000000001", 1},
      {"14", 14},           {"14%", 14},          {"31.5", 31.5},
      {"14.5", 14.5},       {"1E1", 10},          {"1D1", 10},
      {"1e1", 10},          {".5E1", 5},          {"-", 0},
      {"", 0},              {"yellow", 0},        {"+7", 7},
      {"1\t4", 14},         {"1 4", 14},          {"1\n\r4", 14},
      {"- 14", -14},        {"1E", 1},            {"1E+", 1},
      {"2E-1", 0.2},        {"1E-400", 0},        {"1.2.3", 1.2},
      {"12abc", 12},        {"0.1", 0.1},         {"1e23", 1e23},
      {"9007199254740993", 9007199254740992.0},   {"14!", 14},
      {"14#", 14},          {"-32768%", -32768},  {"2147483647&", 2147483647.0},
      {".E5", 0},           {"E5", 0},            {"1 . 5", 1.5},
      {"1E 2", 100},        {"1E2E3", 100},       {"  14  yellow", 14},
      {"-.5", -0.5},        {"1" + std::string(300, '0') + "E-300", 1},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.text);
    // Starting from -999 makes a call that never assigns show up as a wrong value.
    double value = -999;
    EXPECT_EQ(raisedBy([&] { value = parseNumber(c.text); }), 0);
    EXPECT_EQ(value, c.value);
  }
}

// Going by the message table, 13 is Type mismatch and 6 is Overflow. The % suffix takes only whole
// numbers from -32768 to 32767, and & whole numbers up to 2147483647. A fraction, an exponent or a
// bare point with a suffix gives 13, even when the value fits, as with "1E2%". A radix value above
// 16 bits gives 6, as with &O200000, which is 65536.
TEST(ParseNumber, Refusals) {
  struct RefusalCase {
    std::string text;
    ErrorCode error;
  };
  const RefusalCase cases[] = {
      {"1.5%", 13},        {"32768%", 13},  {"-32769%", 13},      {"1E2%", 13}, {"%", 13},
      {"-%", 13},          {"14.%", 13},    {"2147483648&", 13},  {"1.5&", 13}, {"1E400", 6},
      {"1E99999999999", 6}, {"&H10000", 6}, {"&O200000", 6},      {"1" + std::string(400, '0'), 6},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(raisedBy([&] { parseNumber(c.text); }), c.error);
  }
}

TEST(ReadInteger, RoundsToTheNearest16BitInteger) {
  struct IntegerCase {
    const char* field;
    std::int16_t value;
    ErrorCode error;
  };
  const IntegerCase cases[] = {
      {"14", 14, 0},        {"14.5", 14, 0},     {"15.5", 16, 0},    {"31.5", 32, 0},
      {"-0.5", 0, 0},       {"32767", 32767, 0}, {"-32768", -32768, 0}, {"&HFFFF", -1, 0},
      {"32768", 0, 6},      {"32767.5", 0, 6},   {"40000", 0, 6},    {"-32769", 0, 6},
      {"1E400", 0, 6},      {"1E-400", 0, 0},    {"1.5%", 0, 13},    {"14%", 14, 0},
  };
  for (const IntegerCase& c : cases) {
    SCOPED_TRACE(c.field);
    // Each field is followed by CR LF, so the file holds one complete line.
    TextInputFile file = memoryFile(std::string(c.field) + "\r\n");
    std::int16_t value = 0;
    EXPECT_EQ(raisedBy([&] { value = file.readInteger(); }), c.error);
    EXPECT_EQ(value, c.value);
  }
}

// A blank or a comma ends a field, and so does CR or LF. Trailing blanks are skipped, along with
// one comma or line end that follows them. "- 14" therefore gives the field "-", which is 0, and
// leaves "14". A LF inside the field is skipped together with a CR that follows it, byte 0 is
// dropped, and byte 26 ends the data.
TEST(ReadInteger, LeavesTheFileWhereTheFieldEnds) {
  struct PositionCase {
    const char* name;
    std::string bytes;
    std::int16_t value;
    std::optional<std::string> nextLine;  // none: no data left
  };
  const PositionCase cases[] = {
      {"own line", "14\r\nNEXT\r\n", 14, "NEXT"},
      {"blanks then text", "14   yellow\r\n", 14, "yellow"},
      {"comma", "14,15\r\n", 14, "15"},
      {"TAB inside the field", "14\tyellow\r\nNEXT\r\n", 14, "NEXT"},
      {"thousands comma", "1,000\r\n", 1, "000"},
      {"lone sign", "- 14\r\n", 0, "14"},
      {"empty line", "\r\nNEXT\r\n", 0, "NEXT"},
      {"line of spaces", "    \r\nNEXT\r\n", 0, "NEXT"},
      {"no line end", "14", 14, std::nullopt},
      {"trailing blanks", "14   \r\nNEXT", 14, "NEXT"},
      {"blank then comma", "14 ,X\r\n", 14, "X"},
      {"LF run, CR skipped", "1\n\r4\rNEXT", 14, "NEXT"},
      {"26 ends the data", "  14\x1A" "99\r\n", 14, std::nullopt},
      {"26 after a blank", "14 \x1A", 14, std::nullopt},
      {"byte 0 dropped", "1\0" "4\r\n"s, 14, std::nullopt},
      {"CR without LF", "14\r5\r", 14, "5"},
      {"CR LF after blanks", "7  \r\n\r\n", 7, ""},
  };
  for (const PositionCase& c : cases) {
    SCOPED_TRACE(c.name);
    TextInputFile file = memoryFile(c.bytes);
    EXPECT_EQ(file.readInteger(), c.value);
    if (c.nextLine) {
      EXPECT_EQ(file.readLine(), *c.nextLine);
    } else {
      EXPECT_TRUE(file.atEnd());
    }
  }
}

// Byte 26 counts as the end of the data, so "\x1A" "14" also gives 62 (Input past end of file),
// even though digits follow it.
TEST(ReadInteger, RefusesWhenOnlySpacesAreLeft) {
  for (const char* bytes : {"", "   ", "\x1A" "14", "   \x1A" "14"}) {
    SCOPED_TRACE(bytes);
    TextInputFile file = memoryFile(bytes);
    EXPECT_EQ(raisedBy([&] { file.readInteger(); }), 62);
  }
}

// The bytes of a field that fails to convert are still consumed, so the next read starts at 7.
TEST(ReadInteger, AFailedFieldStaysConsumed) {
  TextInputFile file = memoryFile("40000 7\r\n");
  EXPECT_EQ(raisedBy([&] { file.readInteger(); }), 6);
  EXPECT_EQ(file.readInteger(), 7);
}

// A field of kMaxTextLength bytes is read. One byte more raises 5 and consumes the field but not
// its line end, so readLine gives an empty string and the next field is 8.
TEST(ReadInteger, FieldsAreLimitedTo32766Bytes) {
  TextInputFile longest = memoryFile(std::string(kMaxTextLength - 1, '0') + "7\r\n");
  EXPECT_EQ(longest.readInteger(), 7);
  TextInputFile tooLong = memoryFile(std::string(kMaxTextLength + 1, '0') + "\r\n8\r\n");
  EXPECT_EQ(raisedBy([&] { tooLong.readInteger(); }), 5);
  EXPECT_EQ(tooLong.readLine(), "");
  EXPECT_EQ(tooLong.readInteger(), 8);
}

// The raw field keeps its LFs and its TAB, drops the CR that follows a LF, and ends at the blank.
TEST(ReadField, KeepsTheRawText) {
  TextInputFile file = memoryFile("1\n\n\rX\tY Z");
  EXPECT_EQ(file.readField(), "1\n\nX\tY");
  EXPECT_EQ(file.readField(), "Z");
}

}  // namespace
}  // namespace versecore
