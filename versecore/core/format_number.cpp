// The text of a single-precision number: the sign position, then the value
// rounded to seven significant digits (taken from its sixteen-digit decimal
// form, the eighth digit deciding), in plain form when it has at most seven
// digits before the point and at most seven after it, else as d.dddddE+xx.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "versecore/text_screen.h"

namespace versecore {

namespace {

constexpr int kSignificant = 7;
constexpr long kTenToSignificant = 10'000'000;

// value == digits x 10^scale with no trailing zero in digits (zero: "0", 0).
struct Decimal {
  std::string digits;
  int scale = 0;
};

Decimal roundedDecimal(double magnitude) {
  if (magnitude == 0.0) return {"0", 0};
  char text[40];
  // 16 significant digits: d.ddddddddddddddde+XX
  std::snprintf(text, sizeof text, "%.15e", magnitude);
  const std::string all(text);
  const std::string mantissa = all.substr(0, 1) + all.substr(2, 15);
  int exponent = std::atoi(all.c_str() + all.find('e') + 1);

  long kept = std::stol(mantissa.substr(0, kSignificant));
  if (mantissa[kSignificant] >= '5') ++kept;
  if (kept == kTenToSignificant) {
    kept /= 10;
    ++exponent;
  }
  int scale = exponent - (kSignificant - 1);
  while (kept % 10 == 0) {
    kept /= 10;
    ++scale;
  }
  return {std::to_string(kept), scale};
}

std::string plainForm(const Decimal& d) {
  const int k = static_cast<int>(d.digits.size());
  const int x = d.scale;
  if (x >= 0) return d.digits + std::string(static_cast<std::size_t>(x), '0');
  if (x + k > 0) {
    const auto before = static_cast<std::size_t>(x + k);
    return d.digits.substr(0, before) + "." + d.digits.substr(before);
  }
  return "." + std::string(static_cast<std::size_t>(-(x + k)), '0') + d.digits;
}

std::string exponentForm(const Decimal& d) {
  const int k = static_cast<int>(d.digits.size());
  std::string text = d.digits.substr(0, 1);
  if (k > 1) text += "." + d.digits.substr(1);
  const int exponent = d.scale + k - 1;
  const std::string magnitude = std::to_string(std::abs(exponent));
  text += exponent < 0 ? "E-" : "E+";
  if (magnitude.size() < 2) text += '0';
  return text + magnitude;
}

}  // namespace

std::string formatNumber(float value) {
  const std::string sign = std::signbit(value) && value != 0.0f ? "-" : " ";
  if (std::isnan(value)) return sign + "NaN";
  if (std::isinf(value)) return sign + "Inf";
  const Decimal d = roundedDecimal(std::fabs(static_cast<double>(value)));
  const int k = static_cast<int>(d.digits.size());
  const bool plain = d.scale >= -kSignificant && d.scale <= kSignificant && d.scale + k <= kSignificant;
  return sign + (plain ? plainForm(d) : exponentForm(d));
}

}  // namespace versecore
