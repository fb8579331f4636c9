// SPDX-License-Identifier: MIT
// The game's clock in the window and the page: what makes a game played live replay exactly.

#include "platform/output/game_clock.h"

#include <gtest/gtest.h>

#include <optional>

namespace velt {
namespace {

TEST(GameClock, MovesOnlyToDeadlinesAndInputTimes) {
  GameClock clock;
  clock.reach(1'000);
  EXPECT_EQ(clock.now(), 1'000);
  clock.reach(500);  // never back
  EXPECT_EQ(clock.now(), 1'000);
  // The game worked on past its deadline: its next input still comes after what it has seen.
  EXPECT_EQ(clock.input_at(800, 5'000), 1'001);
  // Input that came when the wait was already over is given at the end of the wait.
  EXPECT_EQ(clock.input_at(9'000, 5'000), 5'000);
  EXPECT_EQ(clock.input_at(9'000, std::nullopt), 9'000);
  EXPECT_EQ(clock.input_at(9'000, std::nullopt), 9'001);
}

TEST(GameClock, FastForwardScalesRealTimeFromWhereItStarts) {
  GameClock clock(2);
  EXPECT_EQ(clock.scaled(1'000), 2'000);
  clock.set_speed(1'000, 4);  // Tab held at real 1000
  EXPECT_EQ(clock.scaled(1'500), 4'000);
  EXPECT_EQ(clock.real(4'000), 1'500);
  clock.set_speed(2'000, 1);
  EXPECT_EQ(clock.scaled(2'000), 6'000);
  EXPECT_EQ(clock.scaled(2'010), 6'010);
  EXPECT_EQ(GameClock(99).speed(), GameClock::kMaxSpeed);
  EXPECT_EQ(GameClock(0).speed(), 1);
}

}  // namespace
}  // namespace velt
