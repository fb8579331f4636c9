// SPDX-License-Identifier: MIT
// The player's story at the board: moves by keyboard and mouse, refusals, the review keys.

#include <gtest/gtest.h>

#include "support/table.h"

namespace velt {
namespace {

using play::Table;
using play::TickOf;

// Runs a turn loop from the start position and keeps the board seen at every input wait.
struct Session {
  explicit Session(const std::string& script, bool mouse = false) : t(script, mouse) {
    t.watcher.on_input = [this] { seen.push_back(TakeSnapshot(t.game)); };
  }
  void Play() {
    ASSERT_TRUE(t.StartUp());
    if (t.game.MouseOn != 0) t.pc.mouse.MouseShow();  // as the coin toss leaves it
    t.Run(Step::TurnStart);
  }
  Table t;
  std::vector<std::string> seen;
};

const std::string kToSevenFive =
    "key right\nkey right\nkey right\nkey right\nkey right\n"
    "key down\nkey down\nkey down\nkey space\n";

TEST(Play, KeyboardMoveTurnsAndTheComputerAnswers) {
  Session s(kToSevenFive);
  s.Play();
  ASSERT_EQ(s.seen.size(), 10u);
  EXPECT_EQ(s.seen[8], InitialSnapshot);  // the cursor moves change nothing
  const std::string after = s.seen[9];
  EXPECT_EQ(std::count(after.begin(), after.end(), 'X'), 64 - 6);  // one disc each
  EXPECT_EQ(s.t.game.MoveNumber, 1);
  EXPECT_EQ(s.t.game.MoveHistory[1], after);
  EXPECT_EQ(s.t.Lines("text 8 30 \"MOVE:  2\"").size(), 1u);
  EXPECT_EQ(s.t.game.CursorColumn, 2);  // back in the corner for the next turn
}

TEST(Play, MouseMoveAndClicksOnEdgeLines) {
  // x 52 is a column's edge line; (31, 22) is where the turn leaves the pointer.
  Session s("click 52 85\nclick 31 22\nclick 146 85\n", true);
  s.Play();
  ASSERT_EQ(s.seen.size(), 4u);
  const auto bells = s.t.Lines("bell");
  ASSERT_EQ(bells.size(), 2u);
  EXPECT_EQ(s.seen[1], InitialSnapshot);
  EXPECT_EQ(s.seen[2], InitialSnapshot);
  EXPECT_EQ(std::count(s.seen[3].begin(), s.seen[3].end(), 'X'), 64 - 6);
  // A refused click goes back to the end checks: no recount before the next wait.
  const auto inputs = s.t.Lines("input");
  EXPECT_LE(TickOf(inputs[1]) - TickOf(bells[0]), 4);  // the bell's own length, no clicks
  EXPECT_TRUE(s.t.pc.mouse.pointer_visible());
}

TEST(Play, KeyboardRefusalsBeepAndStartTheTurnOver) {
  // (2, 2) touches no disc; (5, 5) is taken.
  Session s(
      "key space\nkey right\nkey right\nkey right\nkey down\nkey down\nkey down\nkey space\n");
  s.Play();
  EXPECT_EQ(s.t.Lines("bell").size(), 2u);
  EXPECT_EQ(s.t.Lines("tone 200 0.4").size(), 0u);
  EXPECT_EQ(s.t.Lines("text 5 30 \" YOU:  2\"").size(), 3u);  // each refusal recounts
  EXPECT_EQ(s.t.game.CursorColumn, 2);
  EXPECT_EQ(s.t.game.CursorRow, 2);
  EXPECT_EQ(s.seen.back(), InitialSnapshot);
}

TEST(Play, ReviewBackAndForwardAndAMoveAfterSteppingBack) {
  // A move, back to the start, forward again, back, and a different move from there.
  Session s(kToSevenFive + "key -\nkey +\nkey kp-\nkey kp+\nkey +\nkey -\n" +
            "key right\nkey right\nkey right\nkey down\nkey down\nkey down\nkey down\nkey down\n"
            "key space\nkey +\n");
  s.Play();
  ASSERT_EQ(s.seen.size(), 26u);
  const std::string first = s.seen[9];
  EXPECT_EQ(s.seen[10], InitialSnapshot);
  EXPECT_EQ(s.seen[11], first);
  EXPECT_EQ(s.seen[12], InitialSnapshot);
  EXPECT_EQ(s.seen[13], first);
  EXPECT_EQ(s.seen[14], first);  // plus at the newest position
  EXPECT_EQ(s.seen[15], InitialSnapshot);
  const std::string second = s.seen[24];
  EXPECT_NE(second, first);
  EXPECT_EQ(s.seen[25], second);  // the first line of play is gone
  EXPECT_EQ(s.t.game.MoveNumber, 1);
  EXPECT_EQ(s.t.game.LastStoredMove, 1);
  EXPECT_EQ(s.t.game.MoveHistory[1], second);
}

}  // namespace
}  // namespace velt
