/*
 * Checks formatNumber's text for single-precision values. A leading blank or minus sign comes
 * first, and -0 prints as " 0". There is no zero before the point, and at most seven significant
 * digits, rounded on the eighth. E notation with a signed two-digit exponent is used for values
 * such as 1E+07 and 1.2E-07, whose fixed form would need eight digits.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "versecore/text_screen.h"

namespace {

struct NumberCase {
  float value;
  const char* text;
};

// 9999999.5 rounds to seven digits as 10000000, which needs E notation. 9999999 fits as it is.
TEST(FormatNumber, GivesTheSystemsNumberText) {
  const NumberCase cases[] = {
      {0.0f, " 0"},
      {-0.0f, " 0"},
      {365.0f, " 365"},
      {-2.5f, "-2.5"},
      {0.5f, " .5"},
      {0.1f, " .1"},
      {123.456f, " 123.456"},
      {1234567.0f, " 1234567"},
      {10000000.0f, " 1E+07"},
      {9999999.5f, " 1E+07"},
      {12345678.0f, " 1.234568E+07"},
      {10000005.0f, " 1.000001E+07"},
      {16777216.0f, " 1.677722E+07"},
      {0.0000001f, " .0000001"},
      {0.00000012f, " 1.2E-07"},
      {-0.00000012f, "-1.2E-07"},
      // the 8th digit decides, with carry through every 9
      {9999999.0f, " 9999999"},
      {1.0f / 3.0f, " .3333333"},
      {2.0f / 3.0f, " .6666667"},
      {-1.0f, "-1"},
      {100.0f, " 100"},
      {1200000.0f, " 1200000"},
      {0.001f, " .001"},
      {1.5e-7f, " 1.5E-07"},
      {12.5f, " 12.5"},
      {1e20f, " 1E+20"},
      {1e-20f, " 1E-20"},
      {std::numeric_limits<float>::max(), " 3.402823E+38"},
      {std::numeric_limits<float>::denorm_min(), " 1.401298E-45"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(versecore::formatNumber(c.value), c.text) << "value " << c.value;
  }
}

}  // namespace
