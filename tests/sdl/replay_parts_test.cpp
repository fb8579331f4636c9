// The window's clock and its batches of input: what makes a game in the window replay exactly.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake_host.h"
#include "platform/mouse.h"
#include "platform/sdl/game_clock.h"
#include "platform/sdl/input_batch.h"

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

std::vector<std::string> Lines(const std::vector<headless::ScriptEvent>& events) {
  std::vector<std::string> lines;
  for (const auto& event : events) lines.push_back(headless::EventText(event));
  return lines;
}

TEST(InputBatch, KeysInOrderThenThePointerWhereItEndedUp) {
  testing::FakeHost host;
  Mouse mouse(host);
  mouse.MouseReset();  // the pointer at (320, 100)
  InputBatch batch;
  EXPECT_TRUE(batch.empty());
  batch.key({104, 35});
  batch.pointer({10, 10});
  batch.key({3, 46});
  batch.press(0);
  batch.pointer({201, 50});  // moved on after the press, before the game looked
  batch.press(1);
  EXPECT_EQ(Lines(batch.take(mouse)),
            (std::vector<std::string>{"key h", "key code 3 46", "click 100.5 50 left",
                                      "click 100.5 50 right"}));
  EXPECT_TRUE(batch.empty());
  // A press alone lands where the pointer is; a move back to where it is, is no move.
  batch.press(0);
  EXPECT_EQ(Lines(batch.take(mouse)), (std::vector<std::string>{"click 160 100 left"}));
  batch.pointer({320, 100});
  EXPECT_TRUE(batch.take(mouse).empty());
  batch.pointer({7, 199});
  EXPECT_EQ(Lines(batch.take(mouse)), (std::vector<std::string>{"move 3.5 199"}));
}

}  // namespace
}  // namespace velt
