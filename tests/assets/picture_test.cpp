// SPDX-License-Identifier: MIT
// The rules read the board out of the picture, so the picture has to give the right colour
// index at every pixel a rule reads, in every state the game puts the screen in.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "tests/assets/artwork_fixture.h"

namespace velt::art_test {
namespace {

constexpr int kPlayer = 83, kComputer = 53;
enum class Holds { Empty, Player, Computer };
using Position = std::map<std::pair<int, int>, Holds>;

// The pixels of square (c, r) that some rule reads: the probe point, and for rows 3 and below
// the pixel 16 rows in, where the neighbour check looks at the square under its target.
std::vector<std::pair<int, int>> ReadPixels(int c, int r) {
  std::vector<std::pair<int, int>> at{{ColumnX(c) + 1, RowY(r) + 1}};
  if (r >= 3) at.emplace_back(ColumnX(c) + 1, RowY(r) + 16);
  return at;
}

class Picture : public Artwork {
 protected:
  // What start-up does before the first coin toss: cut the pieces, lay the banner tiles, set up
  // the four centre discs.
  void StartUp() {
    banner = screen.CaptureBlock(39, 175, 194, 198);
    tile = screen.CaptureBlock(3, 174, 38, 198);
    LayBannerTiles(tile, 175);
    player = Square(5, 5);
    computer = Square(6, 5);
    empty = Square(2, 7);
    DrawSquare(5, 6, computer);
    DrawSquare(6, 6, player);
    DrawSquare(5, 7, empty);
  }

  // Every read pixel of every square, ring included, against the position on the board.
  void ExpectReads(const Position& discs, const char* state) {
    for (int c = 1; c <= 10; ++c) {
      for (int r = 1; r <= 10; ++r) {
        const auto found = discs.find({c, r});
        const Holds holds = found == discs.end() ? Holds::Empty : found->second;
        for (const auto& [x, y] : ReadPixels(c, r)) {
          const int code = screen.ReadPixel(x, y);
          SCOPED_TRACE(::testing::Message() << state << ": square (" << c << ", " << r
                                            << ") pixel (" << x << ", " << y << ")");
          if (holds == Holds::Player) {
            EXPECT_EQ(code, kPlayer);
          } else if (holds == Holds::Computer) {
            EXPECT_EQ(code, kComputer);
          } else {
            EXPECT_NE(code, kPlayer);
            EXPECT_NE(code, kComputer);
          }
          if (holds == Holds::Empty && y == RowY(r) + 1) {
            EXPECT_GT(code, 100);
          }
        }
      }
    }
  }

  Image banner, tile, player, computer, empty;
};

const Position kStart{{{5, 5}, Holds::Player},
                      {{6, 6}, Holds::Player},
                      {{6, 5}, Holds::Computer},
                      {{5, 6}, Holds::Computer}};

TEST_F(Picture, ImagesSitOnTheirSquaresAndTheRestAreEmpty) {
  const Image blank = Square(2, 7);
  const std::set<std::pair<int, int>> images{{5, 5}, {6, 5}, {5, 6}, {6, 6}, {5, 7}};
  for (const auto& [c, r] : images) {
    EXPECT_NE(Square(c, r), blank) << "square (" << c << ", " << r << ") shows no image";
  }
  for (int c = 2; c <= 9; ++c) {
    for (int r = 2; r <= 9; ++r) {
      if (!images.contains({c, r})) {
        EXPECT_EQ(Square(c, r), blank) << c << ", " << r;
      }
    }
  }
  EXPECT_EQ(screen.ReadPixel(ColumnX(5) + 1, RowY(5) + 1), kPlayer);
  EXPECT_EQ(screen.ReadPixel(ColumnX(5) + 1, RowY(5) + 16), kPlayer);
  EXPECT_EQ(screen.ReadPixel(ColumnX(6) + 1, RowY(5) + 1), kComputer);
  EXPECT_EQ(screen.ReadPixel(ColumnX(6) + 1, RowY(5) + 16), kComputer);
}

TEST_F(Picture, EverySquareIsOutlinedInTheCursorsEraseColour) {
  for (int c = 2; c <= 9; ++c) {
    for (int r = 2; r <= 9; ++r) {
      const Image s = Square(c, r);
      for (int x = 0; x < s.width(); ++x) {
        EXPECT_EQ(s.at(x, 0), 1) << c << ", " << r;
        EXPECT_EQ(s.at(x, s.height() - 1), 1) << c << ", " << r;
      }
      for (int y = 0; y < s.height(); ++y) {
        EXPECT_EQ(s.at(0, y), 1) << c << ", " << r;
        EXPECT_EQ(s.at(s.width() - 1, y), 1) << c << ", " << r;
      }
    }
  }
}

TEST_F(Picture, RulesReadTheStartPositionAfterStartUp) {
  StartUp();
  ExpectReads(kStart, "start-up");
}

TEST_F(Picture, RulesReadTheStartPositionAtANewGame) {
  StartUp();
  for (int c = 2; c <= 9; ++c) {
    for (int r = 2; r <= 9; ++r) DrawSquare(c, r, (c + r) % 2 ? player : computer);
  }
  for (int c = 2; c <= 9; ++c) {
    for (int r = 2; r <= 9; ++r) DrawSquare(c, r, empty);
  }
  DrawSquare(5, 5, player);
  DrawSquare(6, 5, computer);
  DrawSquare(5, 6, computer);
  DrawSquare(6, 6, player);
  LayBannerTiles(tile, 174);
  ExpectReads(kStart, "new game");
}

TEST_F(Picture, RulesReadEveryDiscOnEverySquareUnderTheEndBanner) {
  StartUp();
  Position full;
  for (int c = 2; c <= 9; ++c) {
    for (int r = 2; r <= 9; ++r) {
      const bool mine = (c * 3 + r) % 2 == 0;
      DrawSquare(c, r, mine ? player : computer);
      full[{c, r}] = mine ? Holds::Player : Holds::Computer;
    }
  }
  screen.DrawBlock(39, 174, banner);
  ExpectReads(full, "end banner");
}

}  // namespace
}  // namespace velt::art_test
