// SPDX-License-Identifier: MIT
#include "board/history.h"

#include <gtest/gtest.h>

#include "board/geometry.h"
#include "support/table.h"

namespace velt {
namespace {

using play::Table;

// Three stored positions: after move k the top-left k squares of row 2 hold the player's discs.
class Review : public ::testing::Test {
 protected:
  // Each position is built afresh from the start, so move 3 holds discs on (2, 2), (3, 2) and (4,
  // 2). It is still on screen when SetUp ends, which matches MoveNumber 3.
  void SetUp() override {
    ASSERT_TRUE(t.StartUp());
    for (int k = 1; k <= 3; ++k) {
      DrawSnapshot(t.game, InitialSnapshot);
      for (int c = 2; c < 2 + k; ++c) DrawSquare(t.game, c, 2, t.game.PlayerDiscImage);
      t.game.MoveHistory[static_cast<std::size_t>(k)] = TakeSnapshot(t.game);
    }
    t.game.MoveNumber = 3;
    t.game.LastStoredMove = 3;
  }
  void Key(char c) {
    t.game.KeyAscii = c;
    ReviewStep(t.game);
  }
  std::string Shown() const { return TakeSnapshot(t.game); }
  Table t;
};

TEST_F(Review, StepsBackToTheStartAndForwardAgain) {
  const std::string newest = Shown();
  std::size_t mark = t.Mark();
  Key('-');
  EXPECT_EQ(t.game.MoveNumber, 2);
  EXPECT_EQ(Shown(), t.game.MoveHistory[2]);
  // The panel names the move to be played next: stepping back from 3 to 2 shows 3. At position 0
  // nine spaces replace the label.
  EXPECT_EQ(t.Lines("8 30 \"MOVE:  3\"", mark).size(), 1u);
  Key('-');
  mark = t.Mark();
  Key('-');
  EXPECT_EQ(t.game.MoveNumber, 0);
  EXPECT_EQ(Shown(), InitialSnapshot);
  EXPECT_EQ(t.Lines("8 30 \"         \"", mark).size(), 1u);
  EXPECT_TRUE(t.Lines("MOVE:", mark).empty());
  // This stray disc makes the redraw visible, since MoveNumber stays 0 and could not show it.
  DrawSquare(t.game, 2, 9, t.game.PlayerDiscImage);
  Key('-');  // at the start: drawn again
  EXPECT_EQ(t.game.MoveNumber, 0);
  EXPECT_EQ(Shown(), InitialSnapshot);
  for (int i = 0; i < 3; ++i) Key('+');
  EXPECT_EQ(t.game.MoveNumber, 3);
  EXPECT_EQ(Shown(), newest);
  EXPECT_EQ(t.game.LastStoredMove, 3);
}

TEST_F(Review, PlusAtTheNewestPositionRedrawsNothing) {
  // If the stored position were drawn again, this disc would vanish, so its survival proves that
  // the board was left alone.
  DrawSquare(t.game, 9, 9, t.game.ComputerDiscImage);  // not in the stored position
  const std::size_t mark = t.Mark();
  Key('+');
  EXPECT_EQ(t.game.MoveNumber, 3);
  EXPECT_EQ(ReadSquare(t.game, 9, 9), kComputerCode);
  EXPECT_TRUE(t.Lines("text", mark).empty());
}

TEST_F(Review, WithoutAMouseTheBoxIsErasedInColourZero) {
  t.game.CursorColumn = 4;
  t.game.CursorRow = 7;
  DrawSquareOutline(t.game, 4, 7, 255);
  // At the newest position no square is drawn over the box, so the corner pixel shows the erasing
  // colour itself: 255 becomes 0.
  Key('+');  // nothing redrawn, so the erased outline stays
  EXPECT_EQ(t.pc.screen.ReadPixel(SquareX(t.game, 4), SquareY(t.game, 7)), 0);
}

}  // namespace
}  // namespace velt
