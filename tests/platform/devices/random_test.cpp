// SPDX-License-Identifier: MIT
// The program's random source: every state comes round once per cycle, and seeding keeps the
// low byte.
#include "platform/devices/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace velt {
namespace {

TEST(RandomSource, RunsThroughAllTwentyFourBitStatesBeforeRepeating) {
  Random r;
  const std::uint32_t first = r.state();
  std::vector<bool> seen(1u << 24);
  // Counted as it goes and checked once at the end: 16.7 million assertions would be the
  // test's whole cost.
  std::uint32_t repeats = 0;
  double lowest = 1.0, highest = 0.0;
  for (std::uint32_t i = 0; i < (1u << 24); ++i) {
    repeats += seen[r.state()] ? 1u : 0u;
    seen[r.state()] = true;
    const double u = r.Next();
    lowest = std::min(lowest, u);
    highest = std::max(highest, u);
  }
  EXPECT_EQ(repeats, 0u);
  EXPECT_GE(lowest, 0.0);
  EXPECT_LT(highest, 1.0);
  EXPECT_EQ(r.state(), first);
}

TEST(RandomSource, StepIsTheStatedRecurrence) {
  Random r;
  r.set_state(0xFFFFFF);
  const double u = r.Next();
  const std::uint32_t expected =
      static_cast<std::uint32_t>((0xFFFFFFull * 0x2B5F05u + 0x9E3779u) & 0xFFFFFFu);
  EXPECT_EQ(r.state(), expected);
  EXPECT_DOUBLE_EQ(u, expected / 16777216.0);
}

TEST(RandomSource, DrawsStayWithinOneToM) {
  Random r;
  r.Seed(1234);
  for (int i = 0; i < 10000; ++i) {
    const int d = r.Draw(6);
    ASSERT_GE(d, 1);
    ASSERT_LE(d, 6);
  }
}

}  // namespace
}  // namespace velt
