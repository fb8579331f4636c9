// SPDX-License-Identifier: MIT
#include "board/passing.h"

#include <gtest/gtest.h>

#include "board/geometry.h"
#include "support/table.h"

namespace velt {
namespace {

using play::Table;
using play::TickOf;

// Checks how a side without a move is detected and announced. CheckPlayerMoves reports through a
// flag that it sets to 1, while NoMoveMessage works from the two passed flags and either shows a
// message or ends the game. The trace gives texts, sounds and their ticks, and a captured panel
// shows whether the screen was put back.
class Passing : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(t.StartUp()); }
  bool Stuck() {
    // The flag has to start at 0 for each board, because CheckPlayerMoves does not clear it and an
    // earlier 1 would carry over.
    std::int16_t stuck = 0;
    CheckPlayerMoves(t.game, stuck);
    return stuck == 1;
  }
  Image Panel() const { return t.pc.screen.CaptureBlock(228, 22, 312, 69); }
  Table t;
};

TEST_F(Passing, CheckPlayerMovesReadsTheBoard) {
  struct Case {
    const char* name;
    std::array<std::string_view, 8> board;
    bool stuck;
  };
  // In the first board (4, 2) encloses R on (3, 2) against Y on (2, 2). In the second the run from
  // (2, 2) covers columns 3 to 9 and meets the ring before a player's disc.
  const Case cases[] = {
      {"one move to the right",
       {"YR......", "........", "........", "........", "........", "........", "........",
        "........"},
       false},
      {"runs that reach the ring count nothing",
       {".RRRRRRR", "........", "........", "........", "........", "........", "........",
        "Y......."},
       true},
      {"a square holding a disc never counts",
       {"YRY.....", "........", "........", "........", "........", "........", "........",
        "........"},
       true},
      {"no computer disc at all",
       {"Y.......", "........", "........", "........", "........", "........", "........",
        "........"},
       true},
  };
  for (const Case& k : cases) {
    t.SetBoard(k.board);
    EXPECT_EQ(Stuck(), k.stuck) << k.name;
  }
  DrawSnapshot(t.game, InitialSnapshot);
  EXPECT_FALSE(Stuck());
}

TEST_F(Passing, StuckFlagIsOnlyEverSet) {
  std::int16_t stuck = 1;
  CheckPlayerMoves(t.game, stuck);  // the start position has moves
  EXPECT_EQ(stuck, 1);
}

TEST_F(Passing, PlayerPassMessageThenRestoresThePanel) {
  const Image panel = Panel();
  t.game.PlayerPassed = 1;
  const std::size_t mark = t.Mark();
  NoMoveMessage(t.game);
  const auto bells = t.Lines("bell", mark);
  ASSERT_EQ(bells.size(), 2u);
  // The bell rings to its end (under 4 ticks) before each wait starts.
  EXPECT_GE(TickOf(bells[1]) - TickOf(bells[0]), 10);
  EXPECT_LE(TickOf(bells[1]) - TickOf(bells[0]), 14);
  for (const char* text : {"5 30 \"NO MOVE  \"", "6 30 \"AVALIABLE\"", "7 30 \"FOR YOU..\"",
                           "6 30 \"I WILL  \"", "7 30 \"GO AGAIN\""}) {
    // Texts are matched letter for letter, with row, column and padding spaces.
    EXPECT_EQ(t.Lines(text, mark).size(), 1u) << text;
  }
  EXPECT_TRUE(t.Lines("FOR ME", mark).empty());
  const auto tone = t.Lines("tone 500 0.5", mark);
  ASSERT_EQ(tone.size(), 1u);
  EXPECT_GE(TickOf(tone[0]) - TickOf(bells[1]), 36);
  EXPECT_LE(TickOf(tone[0]) - TickOf(bells[1]), 40);
  // No allowance for a bell is needed here: the wait counts from the tone's start, 54 ticks or
  // about 3 seconds at 18.2 ticks a second.
  EXPECT_EQ(t.host.tick() - TickOf(tone[0]), 54);
  EXPECT_EQ(Panel(), panel);
  EXPECT_EQ(t.game.GameOver, 0);
}

TEST_F(Passing, ComputerPassMessageTellsThePlayerToGoAgain) {
  t.game.ComputerPassed = 1;
  const std::size_t mark = t.Mark();
  NoMoveMessage(t.game);
  EXPECT_EQ(t.Lines("7 30 \"FOR ME...\"", mark).size(), 1u);
  // GO AGAIN stands on row 6 here but on row 7 when the player passed, so the row tells the two
  // messages apart.
  EXPECT_EQ(t.Lines("6 30 \"GO AGAIN\"", mark).size(), 1u);
  EXPECT_TRUE(t.Lines("I WILL", mark).empty());
}

TEST_F(Passing, BothPassedEndsTheGameSilently) {
  t.game.PlayerPassed = 1;
  t.game.ComputerPassed = 1;
  const std::size_t mark = t.Mark();
  NoMoveMessage(t.game);
  EXPECT_EQ(t.game.GameOver, 1);
  // A shown message rings twice; here only the first bell sounds before the game ends.
  EXPECT_EQ(t.Lines("bell", mark).size(), 1u);
  EXPECT_TRUE(t.Lines("text", mark).empty());
}

}  // namespace
}  // namespace velt
