// SPDX-License-Identifier: MIT
#include <tuple>
#include <utility>
#include <vector>

#include "computer/computer.h"
#include "computer_board.h"

namespace velt::testing {
namespace {

using Squares = std::vector<std::pair<int, int>>;

// (5, 5) encloses one player disc in each of the eight directions.
constexpr Diagram kStar{
    "........", ".C.C.C..", "..PPP...", ".CP.PC..", "..PPP...", ".C.C.C..", "........", "........",
};

// Keeps the order in which the sounds were heard, so a test can compare the timing of one pitch
// apart from the others.
std::vector<std::int64_t> TicksOf(const std::vector<HeardSound>& sounds, int hz) {
  std::vector<std::int64_t> ticks;
  for (const auto& sound : sounds) {
    if (sound.hz == hz) ticks.push_back(sound.tick);
  }
  return ticks;
}

class ComputerMoveTest : public ComputerBoard {};

class MouseComputerMoveTest : public ComputerBoard {
 protected:
  // As the turn leaves it: a pointer that was shown, hidden once.
  MouseComputerMoveTest() : ComputerBoard(true) {
    // Showing and then hiding leaves the pointer level at -1, and the travel test expects that
    // same level at its end.
    pc.mouse.MouseShow();
    pc.mouse.MouseHide();
  }
};

TEST_F(ComputerMoveTest, BoxTravelsTheTopRowThenTheColumn) {
  Draw({});
  // A frame in colour 9 is put on square (3, 2) first. The travel has to draw over it, or the loop
  // at the end would read 9 instead of 1 at column 3.
  pc.screen.DrawFrame(game.ColumnX[3], game.RowY[2], game.ColumnX[4] - 1, game.RowY[3] - 1, 9);
  ShowComputerTravel(game, 4, 3);
  // The corner (4, 2) appears twice because it ends the row leg and also starts the column leg.
  EXPECT_EQ(host.boxed, (Squares{{2, 2}, {3, 2}, {4, 2}, {4, 2}, {4, 3}}));
  for (int c = 2; c <= 9; ++c) EXPECT_EQ(pc.screen.ReadPixel(game.ColumnX[c], game.RowY[2]), 1);
}

TEST_F(ComputerMoveTest, TopLeftMoveVisitsItsSquareTwiceWithAPauseBetween) {
  Draw({});
  const std::int64_t start = host.inner.tick();
  PlayComputerMove(game, 2, 2);
  EXPECT_EQ(host.boxed, (Squares{{2, 2}, {2, 2}}));
  // A leg takes 4 ticks a square, with 3 more after the row leg and 5 more after the column leg.
  // The second visit thus comes at 4 + 3 = 7, and the new disc's tone at 7 + 4 + 5 = 16.
  EXPECT_EQ(TicksOf(host.sounds, 100), (std::vector<std::int64_t>{start, start + 7}));
  EXPECT_EQ(TicksOf(host.sounds, 200), (std::vector<std::int64_t>{start + 16}));
}

TEST_F(ComputerMoveTest, BottomRightMoveWalksTheTopRowAndTheRightColumn) {
  Draw({});
  ShowComputerTravel(game, 9, 9);
  Squares expected;
  for (int c = 2; c <= 9; ++c) expected.emplace_back(c, 2);
  for (int r = 2; r <= 9; ++r) expected.emplace_back(9, r);
  EXPECT_EQ(host.boxed, expected);
}

TEST_F(MouseComputerMoveTest, PointerTravelsWithToneBeforeTheMoveThenAfter) {
  Draw({});
  const std::int64_t start = host.inner.tick();
  // The first tone sounds before the pointer moves, so its starting place is expected too. Later
  // places are in mouse units, two to a pixel across and one down: 76 is 2 x (31 + 7), and 28 is
  // 22 + 6.
  const int x0 = pc.mouse.x();
  const int y0 = pc.mouse.y();
  ShowComputerTravel(game, 3, 3);
  // Column 2 and 3 sit at pixels 31 and 52; rows 2 and 3 at 22 and 40.
  const std::vector<std::tuple<std::int64_t, int, int>> expected{
      {start, x0, y0},
      {start + 4, 76, 28},  // first leg: tone, then move
      {start + 11, 118, 28},
      {start + 15, 118, 46},  // second leg: move, then tone
  };
  ASSERT_EQ(host.sounds.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    const auto& [tick, x, y] = expected[k];
    EXPECT_EQ(host.sounds[k].tick, tick) << k;
    EXPECT_EQ(host.sounds[k].pointer_x, x) << k;
    EXPECT_EQ(host.sounds[k].pointer_y, y) << k;
    EXPECT_TRUE(host.sounds[k].pointer_visible) << k;
  }
  EXPECT_EQ(host.inner.tick(), start + 24);
  // The pointer was visible at each tone, yet the level is back at -1, so the travel must undo its
  // own showing. With a mouse, the pointer takes the place of the box.
  EXPECT_EQ(pc.mouse.level(), -1);
  EXPECT_TRUE(host.boxed.empty());
}

TEST_F(ComputerMoveTest, DirectionsTurnInTheirFixedOrder) {
  Draw(kStar);
  PlayComputerMove(game, 5, 5);
  // Pairs are column, then row: right, left, up, down, then down-right, up-left, up-right,
  // down-left.
  EXPECT_EQ(host.turning,
            (Squares{{6, 5}, {4, 5}, {5, 4}, {5, 6}, {6, 6}, {4, 4}, {6, 4}, {4, 6}}));
  for (const auto& [c, r] : host.turning) EXPECT_EQ(ReadSquare(game, c, r), kComputerCode);
}

TEST_F(ComputerMoveTest, NearestDiscTurnsFirstWithItsTonesAndWaits) {
  Draw({"........", "........", "........", "...PPPC.", "........", "........", "........",
        "........"});
  const std::int64_t start = host.inner.tick();
  PlayComputerMove(game, 4, 5);
  EXPECT_EQ(host.turning, (Squares{{5, 5}, {6, 5}, {7, 5}}));
  // Travel over columns 2..4 of the top row and rows 2..5 of column 4: 3 x 4 + 3 + 4 x 4 + 5
  // ticks; then the new disc for a second, and 3 + 8 ticks for each turned disc.
  const std::int64_t placed = start + 36;
  // The first turned disc sounds 18 + 3 = 21 ticks after the placing and the others follow 11
  // apart. The last one's 8 ticks bring the end to 43 + 8 = 51.
  EXPECT_EQ(TicksOf(host.sounds, 200),
            (std::vector<std::int64_t>{placed, placed + 21, placed + 32, placed + 43}));
  EXPECT_EQ(host.inner.tick(), placed + 51);
}

TEST_F(ComputerMoveTest, WhatEndsAScanEmptyHanded) {
  struct Case {
    const char* why;
    Diagram diagram;
    int c, r;
    Squares turned;
  };
  // A direction turns discs when its first neighbour is a player disc and a computer disc closes
  // the run. Where a scan passes 95 or 60, that square is stepped over and not turned: (3, 5) and
  // (5, 5) turn, but (4, 5) between them does not.
  const Case cases[]{
      {"run to the ring", {"", "", "", ".PPPPPPP", "", "", "", ""}, 2, 5, {}},
      {"empty first neighbour", {"", "", "", "..PC....", "", "", "", ""}, 2, 5, {}},
      {"computer first neighbour", {"", "", "", ".CPC....", "", "", "", ""}, 2, 5, {}},
      {"95 passes a straight scan",
       {"", "", "", ".PdPC...", "", "", "", ""},
       2,
       5,
       {{3, 5}, {5, 5}}},
      {"60 passes a straight scan",
       {"", "", "", ".PoPC...", "", "", "", ""},
       2,
       5,
       {{3, 5}, {5, 5}}},
      {"95 ends a diagonal",
       {"", "", "", ".P......", "..d.....", "...P....", "....C..."},
       2,
       4,
       {}},
      {"60 passes a diagonal",
       {"", "", "", ".P......", "..o.....", "...P....", "....C..."},
       2,
       4,
       {{3, 5}, {5, 7}}},
  };
  for (const Case& test : cases) {
    Draw(test.diagram);
    host.turning.clear();
    PlayComputerMove(game, test.c, test.r);
    EXPECT_EQ(host.turning, test.turned) << test.why;
  }
}

TEST_F(ComputerMoveTest, NewDiscEndsWithItsOrdinaryLook) {
  Draw(kStar);
  PlayComputerMove(game, 5, 5);
  const int x = game.ColumnX[5];
  const int y = game.RowY[5];
  // The corners are inclusive, so this compares one whole square of 21 x 18 pixels, and any mark
  // left over from the turning would show.
  EXPECT_EQ(pc.screen.CaptureBlock(x, y, x + 20, y + 17), game.ComputerDiscImage);
}

TEST_F(ComputerMoveTest, SoundOffKeepsEveryWait) {
  Draw(kStar);
  std::int64_t start = host.inner.tick();
  PlayComputerMove(game, 5, 5);
  const std::int64_t with_sound = host.inner.tick() - start;
  // The same board is drawn again so that both runs make the same move and their lengths can be
  // compared.
  Draw(kStar);
  game.SoundOff = 1;
  host.sounds.clear();
  start = host.inner.tick();
  PlayComputerMove(game, 5, 5);
  EXPECT_EQ(host.inner.tick() - start, with_sound);
  EXPECT_TRUE(host.sounds.empty());
}

}  // namespace
}  // namespace velt::testing
