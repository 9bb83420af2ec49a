// Fuzz target: parseNumber (and toInt16 on its result) over arbitrary field
// texts. Properties: only 6 and 13 are raised; a result is a finite number;
// "&" forms give whole numbers from -32768 to 32767; a "%" mark accepted means
// a 16-bit whole number; the outcome does not change when blanks come first,
// when letters are upper-cased, when a byte that no number form takes is
// appended, or (for a field starting with a digit) when a blank follows its
// first digit; a "-" in front of a field starting with a digit or "." negates
// it; a plain run of up to 15 digits reads as its exact value; toInt16 of a
// result is within one half of it or raises 6.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/number_field.h"
#include "fuzz_check.h"
#include "versecore/file_name.h"
#include "versecore/random_source.h"

namespace {

using fuzzcheck::require;

fuzzcheck::Outcome<double> parse(std::string_view text) {
  return fuzzcheck::outcomeOf([&] { return versecore::parseNumber(text); });
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string upperCased(std::string text) {
  for (char& c : text) c = versecore::upperCaseLetter(c);
  return text;
}

bool isWhole16(double value) { return value == std::floor(value) && value >= -32768.0 && value <= 32767.0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto outcome = parse(text);

  if (outcome.error != 0) {
    fuzzcheck::requireOneOf(outcome.error, {6, 13}, "parseNumber raises only 6 or 13");
  } else {
    require(std::isfinite(outcome.value), "a number is finite");
    const auto rounded = fuzzcheck::outcomeOf([&] { return versecore::toInt16(outcome.value); });
    if (rounded.error != 0) {
      fuzzcheck::requireOneOf(rounded.error, {6}, "toInt16 raises only 6");
      require(std::fabs(outcome.value) >= 32767.5, "toInt16 refuses only values beyond the 16-bit range");
    } else {
      require(std::fabs(rounded.value - outcome.value) <= 0.5, "toInt16 rounds to a nearest whole number");
    }
  }

  const std::size_t start = text.find_first_not_of(" \t\n");
  const std::string_view number = start == std::string::npos ? std::string_view() : std::string_view(text).substr(start);
  if (!number.empty() && number.front() == '&') {
    if (outcome.error != 0) fuzzcheck::requireOneOf(outcome.error, {6}, "an & form raises only 6");
    else require(isWhole16(outcome.value), "an & form gives a 16-bit whole number");
  }
  if (outcome.error == 0 && !number.empty() && isDigit(number.front()) &&
      number.find_first_not_of("0123456789 \t\n\r") != std::string_view::npos) {
    const std::size_t mark = number.find_first_not_of("0123456789 \t\n\r");
    if (number[mark] == '%') require(isWhole16(outcome.value), "an accepted % mark means a 16-bit whole number");
  }

  require(parse(" \t\n" + text) == outcome, "blanks before the number change nothing");
  require(parse(upperCased(text)) == outcome, "letters count in either case");
  require(parse(text + "Z") == outcome, "what follows the number is ignored");
  if (!text.empty() && isDigit(text.front())) {
    require(parse(text.substr(0, 1) + " " + text.substr(1)) == outcome, "blanks inside a decimal number are ignored");
  }
  if (!text.empty() && (isDigit(text.front()) || text.front() == '.') && text.find_first_of("%&") == std::string::npos) {
    const auto negated = parse("-" + text);
    require(negated.error == outcome.error, "a minus sign changes no error");
    if (outcome.error == 0) require(negated.value == -outcome.value, "a minus sign negates the number");
  }
  if (!text.empty() && text.size() <= 15 && text.find_first_not_of("0123456789") == std::string::npos) {
    std::uint64_t exact = 0;
    for (char c : text) exact = exact * 10 + static_cast<std::uint64_t>(c - '0');
    require(outcome.error == 0 && outcome.value == static_cast<double>(exact), "digits read as their exact value");
  }
  return 0;
}
