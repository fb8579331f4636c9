// SPDX-License-Identifier: MIT
#include "platform/trace/number_text.h"

#include <cmath>

namespace velt::trace {

// Makes decimal text from whole numbers: FractionText pads through ZeroPadded and trims the end,
// and LengthText scales a length to an integer, then joins the quotient to the remainder's
// FractionText.
std::string ZeroPadded(std::int64_t value, int width) {
  const bool negative = value < 0;
  // Negated as unsigned, because the lowest int64 has no positive counterpart to negate to.
  const std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::string digits = std::to_string(magnitude);
  const int shown = static_cast<int>(digits.size()) + (negative ? 1 : 0);
  if (shown < width) digits.insert(0, static_cast<std::size_t>(width - shown), '0');
  return negative ? "-" + digits : digits;
}

std::string FractionText(std::int64_t fraction, int digits) {
  if (fraction == 0) return "";
  std::string out = "." + ZeroPadded(fraction, digits);
  while (out.back() == '0') out.pop_back();
  return out;
}

std::string LengthText(double ticks) {
  if (ticks == 0) return "0";
  // Six significant digits: as many decimals as take the length to 100000 or more.
  int decimals = 0;
  std::int64_t unit = 1;
  // For 2.5 this stops at unit 100000 with 5 decimals; scaled 250000 then splits into 2 and 50000,
  // giving "2.5".
  for (; ticks * static_cast<double>(unit) < 1e5 && decimals < 9; ++decimals) unit *= 10;
  const std::int64_t scaled = std::llround(ticks * static_cast<double>(unit));
  return std::to_string(scaled / unit) + FractionText(scaled % unit, decimals);
}

}  // namespace velt::trace
