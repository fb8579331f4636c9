// SPDX-License-Identifier: MIT
#include "board/player_move.h"

#include <gtest/gtest.h>

#include "board/geometry.h"
#include "support/table.h"

namespace velt {
namespace {

using play::Table;
using play::TickOf;

// Counts the computer's turns in place of playing them, so the board after a placement shows the
// player's move alone. Each test places a disc through PlaceDisc and checks the returned step, the
// sounds, the squares and the move history. The counter is shared by all tests in this program
// part, so SetUp has to set it back to 0.
int computer_turns = 0;
void CountingComputerTurn(Game&) {
  ++computer_turns;
}

// The parameter says whether the table has a mouse, and each test runs once with and once without
// it. That matters because a refused move returns a different step in the two cases.
class PlayerMove : public ::testing::TestWithParam<bool> {
 protected:
  PlayerMove() : t("", GetParam()) {}
  void SetUp() override {
    ASSERT_TRUE(t.StartUp());
    computer_turns = 0;
  }
  Step Place(int c, int r) { return PlaceDisc(t.game, c, r, CountingComputerTurn); }
  // After a refusal, play goes to EndCheck with a mouse and to TurnStart with the keyboard.
  Step RefusalStep() const { return t.game.MouseOn != 0 ? Step::EndCheck : Step::TurnStart; }
  Image Panel() const { return t.pc.screen.CaptureBlock(228, 22, 312, 69); }
  Table t;
};

INSTANTIATE_TEST_SUITE_P(KeyboardAndMouse, PlayerMove, ::testing::Bool());

// Right first with 9-tick pauses, then down before up-left, each run nearest disc first.
TEST_P(PlayerMove, TurnsRunsInItsDirectionOrderWithTheirPauses) {
  // From (5, 6) the run right is (6, 6) and (7, 6), closed by Y on (8, 6). Down, (5, 7) is closed
  // by (5, 8), and up-left, (4, 5) is closed by (3, 4).
  t.SetBoard({"........", "........", ".Y......", "..R.....", "....RRY.", "...R....", "...Y....",
              "........"});
  std::vector<std::pair<int, int>> turning;
  // Looks at the board during each wait, when the turning picture is on screen. A square seen in
  // several waits in a row is noted once, by comparing it with the last entry.
  t.watcher.on_wait = [&] {
    for (int c = 2; c <= 9; ++c)
      for (int r = 2; r <= 9; ++r) {
        const Image seen =
            t.pc.screen.CaptureBlock(SquareX(t.game, c), SquareY(t.game, r),
                                     SquareX(t.game, c) + 20, SquareY(t.game, r) + 17);
        if (seen == t.game.TurningDiscImage &&
            (turning.empty() || turning.back() != std::pair{c, r})) {
          turning.emplace_back(c, r);
        }
      }
  };
  const std::size_t mark = t.Mark();
  EXPECT_EQ(Place(5, 6), Step::TurnStart);
  // The callback holds a reference to the local list, so it is removed before the list goes out of
  // scope.
  t.watcher.on_wait = nullptr;

  const std::vector<std::pair<int, int>> order{{6, 6}, {7, 6}, {5, 7}, {4, 5}};
  EXPECT_EQ(turning, order);
  const auto placed = t.Lines("tone 200 0.4", mark);
  const auto turned = t.Lines("tone 200 0.3", mark);
  const auto halfway = t.Lines("tone 100 0.1", mark);
  ASSERT_EQ(placed.size(), 1u);
  ASSERT_EQ(turned.size(), 4u);
  EXPECT_EQ(TickOf(halfway.at(0)) - TickOf(placed[0]), 18);  // the new disc shows a second
  EXPECT_EQ(TickOf(turned[1]) - TickOf(turned[0]), 9 + 3);
  EXPECT_EQ(TickOf(turned[2]) - TickOf(turned[1]), 9 + 3);
  // The gap follows the disc that was turned before it: 9 + 3 ticks after each disc of the run to
  // the right, 8 + 3 after the one below.
  EXPECT_EQ(TickOf(turned[3]) - TickOf(turned[2]), 8 + 3);
  EXPECT_EQ(t.Board()[3], "..Y.....");
  EXPECT_EQ(t.Board()[4], "...YYYY.");
  EXPECT_EQ(t.Board()[5], "...Y....");
  EXPECT_EQ(computer_turns, 1);
  EXPECT_EQ(t.game.MoveNumber, 1);
  EXPECT_EQ(t.game.LastStoredMove, 1);
  EXPECT_EQ(t.game.MoveHistory[1], TakeSnapshot(t.game));
  // Three discs stood there, one was placed and four were turned: 3 + 1 + 4 = 8.
  EXPECT_EQ(t.game.PlayerCount, 8);
  EXPECT_EQ(t.game.ComputerCount, 0);
}

TEST_P(PlayerMove, TakenSquareOnlyBeeps) {
  const std::string before = TakeSnapshot(t.game);
  const std::size_t mark = t.Mark();
  EXPECT_EQ(Place(5, 5), RefusalStep());
  EXPECT_EQ(t.Lines("bell", mark).size(), 1u);
  EXPECT_TRUE(t.Lines("tone", mark).empty());
  EXPECT_EQ(TakeSnapshot(t.game), before);
  EXPECT_EQ(computer_turns, 0);
}

TEST_P(PlayerMove, SquareWithNoNeighbourBeepsWithoutANewDisc) {
  const int level = t.pc.mouse.level();
  const std::size_t mark = t.Mark();
  EXPECT_EQ(Place(2, 9), RefusalStep());
  EXPECT_EQ(t.Lines("bell", mark).size(), 1u);
  // The 0.4 tone goes with a newly shown disc, so its absence means that the refusal came before
  // any disc was drawn.
  EXPECT_TRUE(t.Lines("tone 200 0.4", mark).empty());
  EXPECT_EQ(TakeSnapshot(t.game), InitialSnapshot);
  EXPECT_EQ(t.pc.mouse.level(), level);  // hidden for the drawing, shown again
}

TEST_P(PlayerMove, NothingEnclosedShowsTheMessageAndEmptiesTheSquare) {
  const Image panel = Panel();
  const std::size_t mark = t.Mark();
  EXPECT_EQ(Place(4, 4), RefusalStep());  // touches (5, 5) at a corner only
  // Having a neighbour gets the move past the first check, so here the disc does appear and has to
  // be taken away again.
  EXPECT_EQ(t.Lines("tone 200 0.4", mark).size(), 1u);
  EXPECT_EQ(t.Lines("\"  NOT A  \"", mark).size(), 1u);
  EXPECT_EQ(t.Lines("\"  VALID  \"", mark).size(), 1u);
  EXPECT_EQ(t.Lines("\"  MOVE   \"", mark).size(), 1u);
  EXPECT_EQ(t.Lines("tone 800 0.4", mark).size(), 1u);
  EXPECT_EQ(Panel(), panel);
  EXPECT_EQ(TakeSnapshot(t.game), InitialSnapshot);
  EXPECT_EQ(t.game.MoveNumber, 0);
  EXPECT_EQ(computer_turns, 0);
}

TEST_P(PlayerMove, RunThatReachesTheEdgeTurnsNothing) {
  t.SetBoard({".RRRRRRR", "Y.......", "........", "........", "........", "........", "........",
              "........"});
  const std::size_t mark = t.Mark();
  // The run covers (3, 2) to (9, 2) and then meets the ring, with no player's disc to close it.
  EXPECT_EQ(Place(2, 2), RefusalStep());
  EXPECT_EQ(t.Lines("\"  NOT A  \"", mark).size(), 1u);
  EXPECT_EQ(t.Board()[0], ".RRRRRRR");
}

TEST_P(PlayerMove, FillingTheBoardSkipsTheComputerAndStoresNothing) {
  t.SetBoard({"YYYYYYYY", "YYYYYYYY", "YYYYYYYY", "YYYYYYYY", "YYYYYYYY", "YYYYYYYY", "YYYYYYYY",
              "YYYYYYR."});
  // The disc on (9, 9) turns (8, 9) against (7, 9), so 62 + 1 + 1 = 64 and no square is left for
  // the computer.
  EXPECT_EQ(Place(9, 9), Step::TurnStart);
  EXPECT_EQ(computer_turns, 0);
  EXPECT_EQ(t.game.MoveNumber, 1);
  EXPECT_TRUE(t.game.MoveHistory[1].empty());
  EXPECT_EQ(t.game.PlayerCount, 64);
}

TEST_P(PlayerMove, AMoveAfterSteppingBackDropsThePositionsAhead) {
  // Play stands at position 1 of 3. The new move becomes number 2, overwrites that entry and
  // empties entry 3, while entry 1 remains.
  t.game.MoveNumber = 1;
  t.game.LastStoredMove = 3;
  for (std::size_t k = 1; k <= 3; ++k) t.game.MoveHistory[k] = std::string(InitialSnapshot);
  EXPECT_EQ(Place(4, 6), Step::TurnStart);
  EXPECT_EQ(t.game.MoveNumber, 2);
  EXPECT_EQ(t.game.LastStoredMove, 2);
  EXPECT_EQ(t.game.MoveHistory[2], TakeSnapshot(t.game));
  EXPECT_TRUE(t.game.MoveHistory[3].empty());
  EXPECT_EQ(t.game.MoveHistory[1], InitialSnapshot);
}

}  // namespace
}  // namespace velt
