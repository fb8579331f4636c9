// SPDX-License-Identifier: MIT
#include "platform/trace/number_text.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace velt::trace {
namespace {

// The trace's numbers are written by hand in place of printf: they must come out as printf
// writes them, or every trace changes.
TEST(NumberText, ZeroPaddedAsPrintfPadsIt) {
  struct Case {
    long long value;
    int width;
  };
  const Case cases[] = {{0, 6}, {42, 6},        {123456, 6}, {1234567, 6}, {-5, 6},       {7, 2},
                        {0, 9}, {999999999, 9}, {5, 0},      {-123, 2},    {INT64_MIN, 3}};
  for (const Case& c : cases) {
    char expected[32];
    std::snprintf(expected, sizeof expected, "%0*lld", c.width, c.value);
    EXPECT_EQ(ZeroPadded(c.value, c.width), expected) << c.value << " in " << c.width;
  }
}

TEST(NumberText, FractionDropsTrailingZeros) {
  EXPECT_EQ(FractionText(0, 9), "");
  EXPECT_EQ(FractionText(500000000, 9), ".5");
  EXPECT_EQ(FractionText(25, 9), ".000000025");
  EXPECT_EQ(FractionText(123456789, 9), ".123456789");
}

// Every length the game's tones have, and others on either side of a power of ten, rounded at
// the sixth digit.
TEST(NumberText, LengthAsPercentG) {
  const double lengths[] = {
      0,        0.1,      0.2,          0.3,     0.4,        0.5,       1.0,
      3.5,      0.25,     1.0 / 3,      2.0 / 3, 12.3456789, 9.9999996, 9.9999994,
      99999.94, 999999.4, 123456,       100000,  99999.99,   0.0001,    0.000123456789,
      0.001,    0.01,     0.0123456789, 18.2065, 54.6195,    1e-4 * 3,  65536.0 / 1193182};
  for (const double length : lengths) {
    char expected[32];
    std::snprintf(expected, sizeof expected, "%g", length);
    EXPECT_EQ(LengthText(length), expected) << length;
  }
}

}  // namespace
}  // namespace velt::trace
