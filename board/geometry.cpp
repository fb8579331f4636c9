// SPDX-License-Identifier: MIT
#include "board/geometry.h"

namespace velt {

namespace {

// Keeps the board as pixels on the screen: squares are drawn as images, and a square's code is
// read back from one pixel. FillCoordinateTables must run first, since drawing and reading both
// find squares through its tables. Snapshots turn squares into letters and back.
constexpr std::string_view kInitialSnapshot =
    "XXXXXXXX"
    "XXXXXXXX"
    "XXXXXXXX"
    "XXXYRXXX"
    "XXXRYXXX"
    "XXXXXXXX"
    "XXXXXXXX"
    "XXXXXXXX";

// The letters of the snapshot run down each column, left column first.
constexpr std::size_t SnapshotIndex(int c, int r) {
  // Column 5, row 6 gives 8 * 3 + 4 = 28, an R in the opening position.
  return static_cast<std::size_t>(8 * (c - 2) + (r - 2));
}

}  // namespace

const std::string_view InitialSnapshot = kInitialSnapshot;

void FillCoordinateTables(Game& game) {
  game.ColumnX.fill(0);
  game.RowY.fill(0);
  // Entry 0 stays 0; position 1 is the ring, and the playable squares start at 2.
  std::size_t i = 1;
  for (int x = kFirstColumnX; x <= 320; x += kColumnStep) {
    game.ColumnX[i++] = static_cast<std::int16_t>(x);
  }
  std::size_t j = 1;
  for (int y = kFirstRowY; y <= 180; y += kRowStep) game.RowY[j++] = static_cast<std::int16_t>(y);
}

std::int16_t ReadSquare(const Game& game, int c, int r) {
  // One pixel in from the corner, the read misses the outline DrawSquareOutline puts on the
  // square's edge.
  return static_cast<std::int16_t>(game.pc.screen.ReadPixel(
      game.ColumnX[static_cast<std::size_t>(c)] + 1, game.RowY[static_cast<std::size_t>(r)] + 1));
}

void DrawSquare(Game& game, int c, int r, const Image& image) {
  game.pc.screen.DrawBlock(SquareX(game, c), SquareY(game, r), image);
}

int SquareX(const Game& game, int c) {
  return game.ColumnX[static_cast<std::size_t>(c)];
}
int SquareY(const Game& game, int r) {
  return game.RowY[static_cast<std::size_t>(r)];
}

void DrawSquareOutline(Game& game, int c, int r, int colour) {
  // The far edges lie one pixel before the next square, so c + 1 and r + 1 need table entries too.
  game.pc.screen.DrawFrame(SquareX(game, c), SquareY(game, r), SquareX(game, c + 1) - 1,
                           SquareY(game, r + 1) - 1, colour);
}

std::string TakeSnapshot(const Game& game) {
  std::string snapshot;
  snapshot.reserve(64);
  for (int c = 2; c <= 9; ++c) {
    for (int r = 2; r <= 9; ++r) {
      const char letter = SquareLetter(ReadSquare(game, c, r));
      // A code without a letter adds nothing, so the text can be shorter than 64.
      if (letter != 0) snapshot += letter;
    }
  }
  return snapshot;
}

void DrawSnapshot(Game& game, std::string_view snapshot) {
  for (int c = 2; c <= 9; ++c) {
    for (int r = 2; r <= 9; ++r) {
      const std::size_t at = SnapshotIndex(c, r);
      // A short snapshot leaves the squares past its end as they were.
      if (at >= snapshot.size()) continue;
      switch (snapshot[at]) {
        case 'X':
          DrawSquare(game, c, r, game.EmptySquareImage);
          break;
        case 'R':
          DrawSquare(game, c, r, game.ComputerDiscImage);
          break;
        case 'Y':
          DrawSquare(game, c, r, game.PlayerDiscImage);
          break;
        default:
          break;
      }
    }
  }
}

void ClearBoard(Game& game) {
  // Hide and show test the same flag, so they stay paired.
  if (game.MouseOn != 0) game.pc.mouse.MouseHide();
  for (int c = 2; c <= 9; ++c) {
    for (int r = 2; r <= 9; ++r) DrawSquare(game, c, r, game.EmptySquareImage);
  }
  if (game.MouseOn != 0) game.pc.mouse.MouseShow();
}

}  // namespace velt
