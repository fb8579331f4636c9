// SPDX-License-Identifier: MIT
#include <algorithm>
#include <string>

#include "computer/computer.h"
#include "computer_board.h"

namespace velt::testing {
namespace {

// (2, 5) turns (3, 5).
constexpr Diagram kOneMove{
    "........", "........", "........", ".PC.....", "........", "........", "........", "CCCCCCC.",
};
// With no computer disc on the board, the turn ends in a beep and neither a move nor a pass is
// made.
constexpr Diagram kPlayerOnly{
    "........", "........", "........", "...PP...", "...PP...", "........", "........", "........",
};

// Looks for a part of a line, so callers need not know the tick or the position in front of a
// text. Texts are traced in quotes, and a search that includes both quotes matches the whole text.
bool TraceHas(const ComputerWatch& host, const std::string& text) {
  const auto& trace = host.trace->lines();
  return std::any_of(trace.begin(), trace.end(),
                     [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

class ComputerTurnTest : public ComputerBoard {};

class MouseComputerTurnTest : public ComputerBoard {
 protected:
  MouseComputerTurnTest() : ComputerBoard(true) { pc.mouse.MouseShow(); }
};

TEST_F(ComputerTurnTest, MoveClearsBothPassFlags) {
  Draw(kOneMove);
  // Set beforehand so that the test can see the move clear it.
  game.PlayerPassed = 1;
  ComputerTurn(game);
  EXPECT_EQ(game.PlayerPassed, 0);
  EXPECT_EQ(game.ComputerPassed, 0);
  EXPECT_EQ(ReadSquare(game, 2, 5), kComputerCode);
  EXPECT_EQ(ReadSquare(game, 3, 5), kComputerCode);
}

TEST_F(ComputerTurnTest, NoCandidatePassesWithTheMessage) {
  Draw(kComputerStuck);
  const std::string before = TakeSnapshot(game);
  ComputerTurn(game);
  EXPECT_EQ(game.ComputerPassed, 1);
  EXPECT_EQ(game.PlayerPassed, 0);
  EXPECT_TRUE(TraceHas(host, "\"FOR ME...\""));
  // A pass sets the computer's own flag and leaves the board as it was.
  EXPECT_EQ(TakeSnapshot(game), before);
}

TEST_F(ComputerTurnTest, TurnsThatOnlyBeep) {
  struct Case {
    const char* why;
    Diagram diagram;
    std::int16_t player_passed, computer_passed;
  };
  const Case cases[]{
      {"no computer disc", kPlayerOnly, 1, 0},
      {"no computer disc, computer passed", kPlayerOnly, 0, 1},
      {"both passed", kOneMove, 1, 1},
  };
  for (const Case& test : cases) {
    Draw(test.diagram);
    game.PlayerPassed = test.player_passed;
    game.ComputerPassed = test.computer_passed;
    const std::string before = TakeSnapshot(game);
    const std::uint32_t random = game.random.state();
    host.sounds.clear();
    ComputerTurn(game);
    // This must stop the test on failure, because the next line reads the first sound. The beep is
    // recorded with a pitch of 0.
    ASSERT_EQ(host.sounds.size(), 1u) << test.why;
    EXPECT_EQ(host.sounds[0].hz, 0) << test.why;
    EXPECT_EQ(TakeSnapshot(game), before) << test.why;
    // An unchanged state shows that no random number was drawn on these paths.
    EXPECT_EQ(game.random.state(), random) << test.why;
    EXPECT_EQ(game.PlayerPassed, test.player_passed) << test.why;
    EXPECT_EQ(game.ComputerPassed, test.computer_passed) << test.why;
  }
}

TEST_F(ComputerTurnTest, SoundOffSilencesTheBeep) {
  Draw(kPlayerOnly);
  game.SoundOff = 1;
  ComputerTurn(game);
  EXPECT_TRUE(host.sounds.empty());
}

TEST_F(MouseComputerTurnTest, PointerIsShownAgainExceptWhenBothPassed) {
  struct Case {
    const char* why;
    Diagram diagram;
    std::int16_t both_passed;
    int level_after;
  };
  // The turn starts at level 0, with the pointer visible. When both sides have passed it ends one
  // hide deeper, at -1, and in the other cases the level is back at 0.
  const Case cases[]{
      {"a move", kOneMove, 0, 0},
      {"a pass", kComputerStuck, 0, 0},
      {"no computer disc", kPlayerOnly, 0, 0},
      {"both passed", kOneMove, 1, -1},
  };
  // The level is raised to 0 before each turn, so a case that leaves the pointer hidden cannot
  // affect one placed after it.
  for (const Case& test : cases) {
    Draw(test.diagram);
    game.PlayerPassed = test.both_passed;
    game.ComputerPassed = test.both_passed;
    while (pc.mouse.level() < 0) pc.mouse.MouseShow();
    ComputerTurn(game);
    EXPECT_EQ(pc.mouse.level(), test.level_after) << test.why;
  }
}

}  // namespace
}  // namespace velt::testing
