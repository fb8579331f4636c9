// SPDX-License-Identifier: MIT
#include "board/geometry.h"

#include <gtest/gtest.h>

#include "support/table.h"

namespace velt {
namespace {

using play::Table;

// Checks the coordinate tables, then draws squares and whole positions on a started-up table and
// reads them back. The board is judged from the screen: snapshots, square codes and single pixels
// have to agree with what was drawn. Squares (2, 2) to (9, 9) form the board and indices 1 and 10
// the ring around it.
TEST(CoordinateTables, StepUntilTheScreenEdge) {
  Table t;
  FillCoordinateTables(t.game);
  for (int i = 1; i <= 15; ++i) EXPECT_EQ(t.game.ColumnX[i], 10 + 21 * (i - 1)) << i;
  for (int j = 1; j <= 10; ++j) EXPECT_EQ(t.game.RowY[j], 4 + 18 * (j - 1)) << j;
  EXPECT_EQ(t.game.ColumnX[0], 0);
  EXPECT_EQ(t.game.ColumnX[16], 0);
  EXPECT_EQ(t.game.RowY[11], 0);  // 184 would pass the 180 limit
}

class BoardOnScreen : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(t.StartUp()); }
  Table t;
};

TEST_F(BoardOnScreen, StartUpLeavesTheStartPosition) {
  EXPECT_EQ(TakeSnapshot(t.game), InitialSnapshot);
  const auto board = t.Board();
  EXPECT_EQ(board[1], "........");  // the opening animation's row is clear again
  // Text index 0 stands for column or row 2, so board[3] is row 5, with Y on (5, 5) and R on (6,
  // 5).
  EXPECT_EQ(board[3], "...YR...");
  EXPECT_EQ(board[4], "...RY...");
}

TEST_F(BoardOnScreen, EveryRingSquareReadsAsOpen) {
  for (int i = 1; i <= 10; ++i) {
    for (const auto& [c, r] :
         {std::pair{i, 1}, std::pair{i, 10}, std::pair{1, i}, std::pair{10, i}}) {
      EXPECT_GT(ReadSquare(t.game, c, r), 100) << c << "," << r;
    }
  }
}

TEST_F(BoardOnScreen, InitialSnapshotRedrawsAllSquaresRightColumnIncluded) {
  // With R on all 64 squares, a square that the redraw skipped, even an empty one, would still
  // read R.
  t.SetBoard({"RRRRRRRR", "RRRRRRRR", "RRRRRRRR", "RRRRRRRR", "RRRRRRRR", "RRRRRRRR", "RRRRRRRR",
              "RRRRRRRR"});
  DrawSnapshot(t.game, InitialSnapshot);
  EXPECT_EQ(TakeSnapshot(t.game), InitialSnapshot);
}

TEST_F(BoardOnScreen, SnapshotLettersRunDownEachColumn) {
  t.SetBoard({"Y.......", "R.......", "........", "........", "........", "........", "........",
              ".......R"});
  const std::string snapshot = TakeSnapshot(t.game);
  ASSERT_EQ(snapshot.size(), 64u);
  // Letter (c - 2) * 8 + (r - 2) belongs to (c, r): the first three are (2, 2) to (2, 4), and (9,
  // 9) is letter 63.
  EXPECT_EQ(snapshot.substr(0, 3), "YRX");
  EXPECT_EQ(snapshot.back(), 'R');
  // The start position goes in between, so the round trip cannot pass by leaving the old squares
  // standing.
  DrawSnapshot(t.game, InitialSnapshot);
  DrawSnapshot(t.game, snapshot);
  EXPECT_EQ(TakeSnapshot(t.game), snapshot);
}

TEST_F(BoardOnScreen, ShortOrStrangeSnapshotLeavesThoseSquaresAlone) {
  DrawSnapshot(t.game, "YYYY?");  // column 2: four player's discs, then an unknown letter
  const auto board = t.Board();
  for (int r = 0; r < 4; ++r) EXPECT_EQ(board[r][0], 'Y');
  EXPECT_EQ(board[3].substr(3, 2), "YR");  // beyond the text: untouched
  DrawSnapshot(t.game, "");
  EXPECT_EQ(t.Board(), board);
}

TEST_F(BoardOnScreen, OutlineNeverChangesTheCodeAndDrawingRemovesIt) {
  DrawSquareOutline(t.game, 5, 5, 255);
  EXPECT_EQ(ReadSquare(t.game, 5, 5), kPlayerCode);
  // The outline covers the corner pixel but not the point that ReadSquare samples.
  EXPECT_EQ(t.pc.screen.ReadPixel(SquareX(t.game, 5), SquareY(t.game, 5)), 255);
  DrawSquare(t.game, 5, 5, t.game.ComputerDiscImage);
  EXPECT_EQ(t.pc.screen.ReadPixel(SquareX(t.game, 5), SquareY(t.game, 5)),
            t.game.ComputerDiscImage.at(0, 0));
}

TEST_F(BoardOnScreen, ClearBoardEmptiesTheBoardButNotTheRing) {
  const int ring = ReadSquare(t.game, 1, 5);
  ClearBoard(t.game);
  for (const auto& row : t.Board()) EXPECT_EQ(row, "........");
  EXPECT_EQ(ReadSquare(t.game, 1, 5), ring);
}

}  // namespace
}  // namespace velt
