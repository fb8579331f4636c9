// SPDX-License-Identifier: MIT
#include "computer/choice.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "computer/computer.h"
#include "computer_board.h"

namespace velt::testing {
namespace {

using Square = std::pair<int, int>;

// Checks which squares the computer may take and which one it chooses. Each test draws a diagram,
// fixes the generator's state and compares the choice, often together with the number of draws
// used. Up to eight discs any legal move may come; after that corners go first, then the number of
// discs turned and the square's weight decide, with draws among equals. Index 0 in a diagram is
// column or row 2.
constexpr Diagram kStart{
    "........", "........", "........", "...PC...", "...CP...", "........", "........", "........",
};

// Four corners that each turn one disc, and (5, 8) below a column of three.
constexpr Diagram kCorners{
    ".PC..CP.", "........", "...C....", "...P....", "...P....", "...P....", "........", ".PC..CP.",
};

// (2, 4) turns one on a square of weight 7; (3, 6) turns two on a square of weight 1.
constexpr Diagram kStepDown{
    "........", "........", ".PC.....", "........", "..PPC...", "........", "........", "CCCC....",
};

// Keeps the order of the candidates, which runs row by row and from left to right, so the tests
// can compare whole lists.
std::vector<Square> Squares(const ComputerCandidates& candidates) {
  std::vector<Square> squares;
  for (const auto& entry : candidates) squares.emplace_back(entry.c, entry.r);
  return squares;
}

Square Chosen(const ComputerChoice& choice) {
  EXPECT_FALSE(choice.pass);
  return {choice.c, choice.r};
}

// A generator state whose next draw from 1..10 is 7, or is not.
std::uint32_t StateWhereRIs7(bool seven) {
  // Tries states in turn until the first draw fits. The probe is a separate generator, so the
  // game's own is not advanced.
  for (std::uint32_t s = 1;; ++s) {
    Random probe;
    probe.set_state(s);
    if ((probe.Draw(10) == 7) == seven) return s;
  }
}

// Comparing states instead of results shows exactly how many draws a choice took, even when an
// extra draw would not alter the chosen square.
std::uint32_t StateAfterDraws(std::uint32_t state, int draws) {
  Random probe;
  probe.set_state(state);
  for (int k = 0; k < draws; ++k) probe.Next();
  return probe.state();
}

class ComputerChoiceTest : public ComputerBoard {};

TEST_F(ComputerChoiceTest, OpeningDrawsOnceAndPicksEveryLegalMoveAlike) {
  Draw(kStart);
  EXPECT_EQ(Squares(FindComputerCandidates(game)),
            (std::vector<Square>{{5, 4}, {4, 5}, {7, 6}, {6, 7}}));
  constexpr int kRuns = 4000;
  std::map<Square, int> seen;
  for (std::uint32_t s = 0; s < kRuns; ++s) {
    game.random.set_state(s * 4099u);
    const std::uint32_t before = game.random.state();
    ++seen[Chosen(ChooseComputerMove(game))];
    EXPECT_EQ(game.random.state(), StateAfterDraws(before, 1));
  }
  ASSERT_EQ(seen.size(), 4u);
  for (const auto& [square, times] : seen) {
    // With 4000 runs and four moves, each should come about 1000 times, give or take 200.
    EXPECT_NEAR(times, kRuns / 4, kRuns / 20) << square.first << "," << square.second;
  }
}

TEST_F(ComputerChoiceTest, OpeningIgnoresCornersUpToEightDiscs) {
  Draw(kCorners);
  // The diagram holds 12 discs, but the choice goes by the counters. Setting them to 4 + 4 = 8
  // puts it at the last count of the opening.
  game.PlayerCount = 4;
  game.ComputerCount = 4;
  std::map<Square, int> seen;
  for (std::uint32_t s = 0; s < 200; ++s) {
    game.random.set_state(s * 77773u);
    ++seen[Chosen(ChooseComputerMove(game))];
  }
  EXPECT_EQ(seen.size(), 5u);
}

TEST_F(ComputerChoiceTest, CornerBeatsBiggerTurnAndTakesNoDraw) {
  Draw(kCorners);
  const auto candidates = FindComputerCandidates(game);
  ASSERT_EQ(Squares(candidates), (std::vector<Square>{{2, 2}, {9, 2}, {5, 8}, {2, 9}, {9, 9}}));
  EXPECT_EQ(candidates[2].count, 3);
  const std::uint32_t before = game.random.state();
  // The corner turns one disc and (5, 8) turns three, yet the corner is taken. Having a fixed
  // order, corners need no draw.
  EXPECT_EQ(Chosen(ChooseComputerMove(game)), Square(2, 2));
  EXPECT_EQ(game.random.state(), before);
}

TEST_F(ComputerChoiceTest, CornersGoTopLeftTopRightBottomLeftBottomRight) {
  struct Case {
    std::vector<Square> taken_away;  // corners whose enclosed disc is removed
    Square expected;
  };
  const std::vector<Case> cases{
      {{{3, 2}}, {9, 2}},
      {{{3, 2}, {8, 2}}, {2, 9}},
      {{{3, 2}, {8, 2}, {3, 9}}, {9, 9}},
      {{{8, 2}, {3, 9}}, {2, 2}},
  };
  for (const Case& test : cases) {
    Draw(kCorners);
    // Without its P the corner has nothing to enclose. Paint leaves the counters alone, so the
    // total stays at 12, past the opening.
    for (const auto& [c, r] : test.taken_away) Paint(c, r, kEmptyCode);
    EXPECT_EQ(Chosen(ChooseComputerMove(game)), test.expected);
  }
}

TEST_F(ComputerChoiceTest, HeavierSquareWinsAmongEqualCounts) {
  // Both moves turn one disc, on weights 7 and 0. The bottom row only adds discs: 4 + 5 = 9 is the
  // first total past the opening.
  Draw({"........", "........", ".PC.....", "........", "....PC..", "........", "........",
        "CCCCC..."});
  ASSERT_EQ(Squares(FindComputerCandidates(game)), (std::vector<Square>{{2, 4}, {5, 6}}));
  for (std::uint32_t s = 0; s < 50; ++s) {
    game.random.set_state(s * 131071u);
    EXPECT_EQ(Chosen(ChooseComputerMove(game)), Square(2, 4));
  }
}

TEST_F(ComputerChoiceTest, EqualWeightsAreChosenAtRandom) {
  Draw({"........", "........", ".PC..CP.", "........", "........", "........", "........",
        "CCCCC..."});
  std::map<Square, int> seen;
  for (std::uint32_t s = 0; s < 200; ++s) {
    game.random.set_state(s * 131071u);
    const std::uint32_t before = game.random.state();
    ++seen[Chosen(ChooseComputerMove(game))];
    // Both squares weigh 7, being mirror images, so a draw has to settle it after R has been
    // drawn.
    EXPECT_EQ(game.random.state(), StateAfterDraws(before, 2));  // R, then the pick
  }
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_GT(seen[Square(2, 4)], 50);
  EXPECT_GT(seen[Square(9, 4)], 50);
}

TEST_F(ComputerChoiceTest, StepDownLetsInOneFewerOnHeavierSquares) {
  struct Case {
    const char* why;
    int discs;
    bool r_is_7;
    Square expected;
    int draws;
  };
  // The total and R decide whether (2, 4), with one disc on weight 7, replaces (3, 6), with two on
  // weight 1. It does from 9 to 49 discs unless R is 7, and that way takes one draw more.
  const Case cases[]{
      {"steps down", 9, false, {2, 4}, 3},
      {"steps down below 50 discs", 49, false, {2, 4}, 3},
      {"R = 7 keeps the best count", 9, true, {3, 6}, 2},
      {"50 discs keep the best count", 50, false, {3, 6}, 2},
  };
  for (const Case& test : cases) {
    Draw(kStepDown);
    // Only the counters change from case to case; the same nine discs stay on the board. A total
    // of 49 is split as 24 and 25.
    game.PlayerCount = static_cast<std::int16_t>(test.discs / 2);
    game.ComputerCount = static_cast<std::int16_t>(test.discs - test.discs / 2);
    const std::uint32_t before = StateWhereRIs7(test.r_is_7);
    game.random.set_state(before);
    EXPECT_EQ(Chosen(ChooseComputerMove(game)), test.expected) << test.why;
    EXPECT_EQ(game.random.state(), StateAfterDraws(before, test.draws)) << test.why;
  }
}

TEST_F(ComputerChoiceTest, BestWeightOfTwoBlocksTheStepDown) {
  Draw({"........", "........", ".PC.....", "........", "........", "..PPC...", "........",
        "CCCC...."});
  ASSERT_EQ(Squares(FindComputerCandidates(game)), (std::vector<Square>{{2, 4}, {3, 7}}));
  game.random.set_state(StateWhereRIs7(false));
  // Square (3, 7) turns two discs and weighs 2, one more than (3, 6) in kStepDown. That is enough
  // to keep it although R is not 7 and (2, 4) weighs 7.
  EXPECT_EQ(Chosen(ChooseComputerMove(game)), Square(3, 7));
}

TEST_F(ComputerChoiceTest, FlipCountFollowsTheRunRules) {
  struct Case {
    std::string_view row;  // row 5; the move is its leftmost square
    int count;
  };
  // A run counts only when a computer's disc closes it, so an empty square or the ring gives 0. An
  // 'o' inside a run is passed over uncounted, which leaves 2 for \".PoPC...\", while a 'd' there
  // gives 0.
  const Case cases[]{
      {".PPC....", 2}, {".PPP....", 0}, {".PPPPPPP", 0}, {".PoPC...", 2},
      {".PdPC...", 0}, {".C......", 0}, {".oC.....", 0},
  };
  for (const Case& test : cases) {
    Draw({"........", "........", "........", test.row, "........", "........", "........",
          "........"});
    EXPECT_EQ(ComputerFlipCount(game, 2, 5), test.count) << test.row;
  }
}

TEST_F(ComputerChoiceTest, FlipCountSumsAllEightDirections) {
  Draw({"........", ".C.C.C..", "..PPP...", ".CP.PC..", "..PPP...", ".C.C.C..", "........",
        "........"});
  EXPECT_EQ(ComputerFlipCount(game, 5, 5), 8);
}

TEST_F(ComputerChoiceTest, OccupiedSquaresAreNeverCandidates) {
  for (std::string_view row : {"PPC.....", "CPC.....", "oPC.....", "dPC....."}) {
    Draw({"........", "........", "........", row, "........", "........", "........", "........"});
    // ComputerFlipCount does not look at the square it starts from. Leaving out occupied squares
    // is up to FindComputerCandidates, so a caller of the count alone has to check that first.
    EXPECT_GT(ComputerFlipCount(game, 2, 5), 0) << row;
    EXPECT_TRUE(FindComputerCandidates(game).empty()) << row;
  }
}

TEST(SquareWeight, SymmetricWithCornersOnTop) {
  // SquareWeight numbers the squares from 1, row by row: the top left is 1 and the bottom right is
  // 7 * 8 + 7 + 1 = 64.
  auto weight = [](int column, int row) { return SquareWeight(row * 8 + column + 1); };
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 8; ++column) {
      const int w = weight(column, row);
      EXPECT_EQ(w, weight(7 - column, row)) << column << "," << row;
      EXPECT_EQ(w, weight(column, 7 - row)) << column << "," << row;
      EXPECT_EQ(w, weight(row, column)) << column << "," << row;
      const bool corner = (column == 0 || column == 7) && (row == 0 || row == 7);
      EXPECT_EQ(w == 15, corner) << column << "," << row;
    }
  }
  // One eighth of the board gives the rest.
  const int eighth[4][4]{{15, 0, 7, 5}, {0, 0, 2, 1}, {7, 2, 7, 3}, {5, 1, 3, 0}};
  // With the mirror checks above, these values settle the weights of all 64 squares.
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) EXPECT_EQ(weight(column, row), eighth[row][column]);
  }
}

TEST_F(ComputerChoiceTest, NoCandidateIsAPass) {
  Draw(kComputerStuck);
  EXPECT_TRUE(ChooseComputerMove(game).pass);
}

}  // namespace
}  // namespace velt::testing
