/*
 * Converts the text of a numeric field into a double. parseNumber hands a "&" prefix to
 * parseBasedNumber and anything else to scanDecimal, which gathers sign, digits, point and
 * exponent into a DecimalNumber. valueOf rebuilds these as a canonical string for strtod, and
 * checkTypeMark tests a trailing % or & against the value. All stages share one FieldCursor, so
 * each starts where the previous one stopped.
 */
#include "core/number_field.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "versecore/error_code.h"
#include "versecore/run_error.h"

namespace versecore {
namespace {

// Exponent digits stop accumulating once this is reached, so the exponent stays below about ten
// million and subtracting pointShift cannot overflow.
constexpr long long kExponentCap = 1'000'000;  // far beyond any double; keeps sums in range

class FieldCursor {
 public:
  explicit FieldCursor(std::string_view text) : text_(text) {}
  bool done() const { return next_ >= text_.size(); }
  char peek() const { return text_[next_]; }
  void advance() { ++next_; }
  // Skips bytes that the decimal form ignores (or, with `withCr` false, the
  // blanks allowed before a number).
  void skipBlanks(bool withCr) {
    while (!done() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || (withCr && peek() == '\r'))) advance();
  }
  // Takes the upper-case letter and also matches its lower-case form, so at('H') accepts "h".
  bool at(char upperCaseByte) const {
    return !done() && (peek() == upperCaseByte || peek() == upperCaseByte - 'A' + 'a');
  }

 private:
  std::string_view text_;
  std::size_t next_ = 0;
};

int digitValue(char c, int base) {
  // Starting at base marks a non-digit as invalid; a digit too large for the base, such as '9' in
  // base 8, also gives -1.
  int value = base;
  if (c >= '0' && c <= '9') value = c - '0';
  else if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  else if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  return value < base ? value : -1;
}

// "&H..." / "&O..." / "&..." with the cursor just after the "&".
double parseBasedNumber(FieldCursor& cursor) {
  // Plain "&" and "&O" both read octal digits; only "&H" switches to base 16.
  int base = 8;
  if (cursor.at('H')) {
    base = 16;
    cursor.advance();
  } else if (cursor.at('O')) {
    cursor.advance();
  }
  std::uint32_t value = 0;
  for (; !cursor.done(); cursor.advance()) {
    const int digit = digitValue(cursor.peek(), base);
    if (digit < 0) break;
    value = value * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(digit);
    // Checked after every digit, so value never exceeds 0xFFFF * 16 + 15 and the uint32 cannot
    // wrap before the check.
    if (value > 0xFFFF) raiseRunError(errors::kOverflow);
  }
  // Values from 32768 up wrap into the negative 16-bit range: "&HFFFF" gives 65535 and returns -1,
  // "&H8000" returns -32768.
  return value <= 0x7FFF ? static_cast<double>(value) : static_cast<double>(value) - 65536.0;
}

struct DecimalNumber {
  bool negative = false;
  std::string digits;        // every digit written before the exponent part
  long long pointShift = 0;  // digits written after the "."
  bool hasPoint = false;
  bool hasExponent = false;
  long long exponent = 0;
};

DecimalNumber scanDecimal(FieldCursor& cursor) {
  DecimalNumber number;
  cursor.skipBlanks(true);
  if (!cursor.done() && (cursor.peek() == '+' || cursor.peek() == '-')) {
    number.negative = cursor.peek() == '-';
    cursor.advance();
  }
  // Blanks, CR included, are skipped between digits, so "1 2.5" yields digits "125" with
  // pointShift 1.
  for (cursor.skipBlanks(true); !cursor.done(); cursor.advance(), cursor.skipBlanks(true)) {
    const char c = cursor.peek();
    if (c >= '0' && c <= '9') {
      number.digits += c;
      if (number.hasPoint) ++number.pointShift;
    } else if (c == '.' && !number.hasPoint) {
      number.hasPoint = true;
    } else {
      break;
    }
  }
  if (!cursor.at('E') && !cursor.at('D')) return number;
  number.hasExponent = true;
  cursor.advance();
  cursor.skipBlanks(true);
  bool negativeExponent = false;
  if (!cursor.done() && (cursor.peek() == '+' || cursor.peek() == '-')) {
    negativeExponent = cursor.peek() == '-';
    cursor.advance();
  }
  for (cursor.skipBlanks(true); !cursor.done() && cursor.peek() >= '0' && cursor.peek() <= '9';
       cursor.advance(), cursor.skipBlanks(true)) {
    if (number.exponent < kExponentCap) number.exponent = number.exponent * 10 + (cursor.peek() - '0');
  }
  if (negativeExponent) number.exponent = -number.exponent;
  return number;
}

double valueOf(const DecimalNumber& number) {
  if (number.digits.empty()) return 0.0;
  // Digits "125", pointShift 1 and exponent 0 build "125e-1", which strtod rounds to 12.5.
  const std::string canonical = number.digits + 'e' + std::to_string(number.exponent - number.pointShift);
  const double magnitude = std::strtod(canonical.c_str(), nullptr);
  if (std::isinf(magnitude)) raiseRunError(errors::kOverflow);
  return number.negative ? -magnitude : magnitude;
}

// A type mark after a decimal number: "%" needs a 16-bit whole number, "&" a
// 32-bit one, both written with digits and without "." or exponent.
void checkTypeMark(FieldCursor& cursor, const DecimalNumber& number, double value) {
  cursor.skipBlanks(true);
  if (cursor.done()) return;
  double low = 0.0;
  double high = 0.0;
  if (cursor.peek() == '%') {
    low = -32768.0;
    high = 32767.0;
  } else if (cursor.peek() == '&') {
    low = -2147483648.0;
    high = 2147483647.0;
  } else {
    return;  // "!", "#" and anything else change nothing
  }
  // A % or & after "1.0", "1E2" or text without digits raises 13 even when the value fits;
  // "40000%" raises it for range.
  const bool whole = !number.digits.empty() && !number.hasPoint && !number.hasExponent;
  if (!whole || value < low || value > high) raiseRunError(errors::kTypeMismatch);
}

}  // namespace

double parseNumber(std::string_view text) {
  FieldCursor cursor(text);
  cursor.skipBlanks(false);
  if (!cursor.done() && cursor.peek() == '&') {
    cursor.advance();
    return parseBasedNumber(cursor);
  }
  const DecimalNumber number = scanDecimal(cursor);
  const double value = valueOf(number);
  checkTypeMark(cursor, number, value);
  return value;
}

}  // namespace versecore
