// SPDX-License-Identifier: MIT
#include "input/cursor.h"

#include <gtest/gtest.h>

#include "board/geometry.h"
#include "support/table.h"

namespace velt {
namespace {

using play::Table;

// Checks the path from mouse position to board square, then keyboard steps of the cursor box. The
// geometry cases call the functions directly, the second on a table with only its coordinates
// filled. The Cursor fixture starts the table, feeds scan codes to CursorMove through the game's
// key fields, and reads the result from fields and pixels.
TEST(DriverToPixelX, HalvesWithTiesToEven) {
  const std::pair<int, int> cases[] = {{0, 0},    {1, 0},    {3, 2},    {5, 2},    {7, 4},
                                       {103, 52}, {104, 52}, {105, 52}, {107, 54}, {639, 320}};
  for (const auto& [driver, pixel] : cases) EXPECT_EQ(DriverToPixelX(driver), pixel) << driver;
}

TEST(SquareAtPixel, EdgeLinesAndTheOutsideAreNoSquare) {
  Table t;
  FillCoordinateTables(t.game);
  struct Case {
    int x, y, c, r;  // c == 0: no square
  };
  // Squares count from 2 to 9. Edge lines lie 21 pixels apart across, from x 31 to 199, and 18
  // apart down, from y 22 to 166, so x 32 to 51 is column 2 and x 52 belongs to neither neighbour.
  const Case cases[] = {
      {31, 30, 0, 0},   {32, 30, 2, 2},   {51, 23, 2, 2},  {52, 30, 0, 0},   {53, 41, 3, 3},
      {198, 165, 9, 9}, {199, 100, 0, 0}, {100, 22, 0, 0}, {100, 166, 0, 0}, {31, 22, 0, 0},
      {250, 50, 0, 0},  {100, 40, 0, 0},  {100, 39, 5, 2},
  };
  for (const Case& k : cases) {
    const auto square = SquareAtPixel(t.game, k.x, k.y);
    if (k.c == 0) {
      EXPECT_FALSE(square) << k.x << "," << k.y;
    } else {
      ASSERT_TRUE(square) << k.x << "," << k.y;
      EXPECT_EQ(square->c, k.c) << k.x << "," << k.y;
      EXPECT_EQ(square->r, k.r) << k.x << "," << k.y;
    }
  }
}

class Cursor : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(t.StartUp()); }
  void Press(std::int16_t scan) {
    t.game.KeyAscii = 0;
    t.game.KeyScan = scan;
    CursorMove(t.game);
  }
  int Corner(int c, int r) const {
    return t.pc.screen.ReadPixel(SquareX(t.game, c), SquareY(t.game, r));
  }
  Table t;
};

TEST_F(Cursor, StopsAtTheEdgesWithoutSound) {
  // Taken after start-up, so only sounds from the presses count. Nine presses outrun the seven
  // steps between 2 and 9, so the last ones push against the edge.
  const std::size_t mark = t.Mark();
  for (int i = 0; i < 9; ++i) Press(77);
  EXPECT_EQ(t.game.CursorColumn, 9);
  for (int i = 0; i < 9; ++i) Press(80);
  EXPECT_EQ(t.game.CursorRow, 9);
  for (int i = 0; i < 9; ++i) Press(75);
  EXPECT_EQ(t.game.CursorColumn, 2);
  for (int i = 0; i < 9; ++i) Press(72);
  EXPECT_EQ(t.game.CursorRow, 2);
  EXPECT_TRUE(t.Lines("tone", mark).empty());
  EXPECT_TRUE(t.Lines("bell", mark).empty());
}

TEST_F(Cursor, MovingErasesInColourOneAndDrawsTheBox) {
  DrawCursorBox(t.game);
  EXPECT_EQ(Corner(2, 2), kCursorColour);
  Press(77);
  EXPECT_EQ(Corner(2, 2), kOutlineColour);
  EXPECT_EQ(Corner(3, 2), kCursorColour);
  EXPECT_EQ(ReadSquare(t.game, 3, 2), ReadSquare(t.game, 4, 2));  // the code is untouched
  Press(1);                                                       // not an arrow: nothing
  EXPECT_EQ(t.game.CursorColumn, 3);
}

}  // namespace
}  // namespace velt
