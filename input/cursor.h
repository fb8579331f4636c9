// SPDX-License-Identifier: MIT
#pragma once
// The board cursor: the box moved by the arrow keys, and the square under a mouse click.

#include <optional>

#include "board/geometry.h"
#include "board/state.h"

namespace velt {

void DrawCursorBox(Game& game);
// The box taken off by drawing the outline over in `colour`.
void EraseCursorBox(Game& game, int colour);

// An arrow key (KeyScan 77, 80, 75, 72) moves the box one square; at the edge nothing happens.
void CursorMove(Game& game);

// The mouse driver counts two positions per pixel; halves go to the even neighbour.
int DriverToPixelX(int driver_x);

struct BoardSquare {
  int c = 0, r = 0;
};
// The board square whose inside holds the pixel; edge lines and the outside are no square.
std::optional<BoardSquare> SquareAtPixel(const Game& game, int x, int y);
// The square under the mouse pointer.
std::optional<BoardSquare> ClickedSquare(Game& game);

}  // namespace velt
