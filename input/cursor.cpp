// SPDX-License-Identifier: MIT
#include "input/cursor.h"

#include "board/geometry.h"

namespace velt {

// Keeps the arrow-key box on the board and finds the square under the mouse. CursorMove picks a
// direction from KeyScan and MoveBox redraws the box around the change. ClickedSquare takes the
// driver's position, converts x to pixels and lets SquareAtPixel search the ColumnX and RowY
// tables.
void DrawCursorBox(Game& game) {
  DrawSquareOutline(game, game.CursorColumn, game.CursorRow, kCursorColour);
}

void EraseCursorBox(Game& game, int colour) {
  DrawSquareOutline(game, game.CursorColumn, game.CursorRow, colour);
}

namespace {

void MoveBox(Game& game, std::int16_t& index, int step) {
  // Must come before the index changes, since the box is erased at the current cursor position.
  EraseCursorBox(game, kOutlineColour);
  index = static_cast<std::int16_t>(index + step);
  DrawCursorBox(game);
}

}  // namespace

void CursorMove(Game& game) {
  if (game.KeyScan == 77 && game.CursorColumn < 9) {
    MoveBox(game, game.CursorColumn, +1);
  } else if (game.KeyScan == 80 && game.CursorRow < 9) {
    MoveBox(game, game.CursorRow, +1);
  } else if (game.KeyScan == 75 && game.CursorColumn > 2) {
    MoveBox(game, game.CursorColumn, -1);
  } else if (game.KeyScan == 72 && game.CursorRow > 2) {
    MoveBox(game, game.CursorRow, -1);
  }
}

int DriverToPixelX(int driver_x) {
  const int half = driver_x / 2;
  // 100 gives 50; 101 (50.5) gives 50 and 103 (51.5) gives 52.
  if (driver_x % 2 == 0) return half;
  return half % 2 == 0 ? half : half + 1;
}

namespace {

// The index i in 2..9 with table(i) < v < table(i + 1).
template <typename Table>
int IndexStrictlyInside(const Table& table, int v) {
  for (std::size_t i = 2; i <= 9; ++i) {
    // Reads up to table[10], the far edge of square 9. A value on a grid line matches nothing, and
    // 0 can mean "none" because squares start at 2.
    if (table[i] < v && v < table[i + 1]) return static_cast<int>(i);
  }
  return 0;
}

}  // namespace

std::optional<BoardSquare> SquareAtPixel(const Game& game, int x, int y) {
  const int c = IndexStrictlyInside(game.ColumnX, x);
  const int r = IndexStrictlyInside(game.RowY, y);
  if (c == 0 || r == 0) return std::nullopt;
  return BoardSquare{c, r};
}

std::optional<BoardSquare> ClickedSquare(Game& game) {
  std::int16_t mx = 0, my = 0;
  game.pc.mouse.MouseGetPosition(mx, my);
  // Only x is halved; y is already in pixels.
  return SquareAtPixel(game, DriverToPixelX(mx), my);
}

}  // namespace velt
