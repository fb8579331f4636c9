// SPDX-License-Identifier: MIT
#pragma once
// Where the board lies on the screen, how a square is read and drawn, and the 64-letter text form
// of a position.

#include <cstdint>
#include <string>
#include <string_view>

#include "board/state.h"

namespace velt {

inline constexpr std::int16_t kPlayerCode = 83;
inline constexpr std::int16_t kComputerCode = 53;
// The picture's own square outlines: an outline drawn in it takes a box off the square again.
inline constexpr int kOutlineColour = 1;

// "X" everywhere but "Y" at 28 and 37 and "R" at 29 and 36 (1-based).
extern const std::string_view InitialSnapshot;

// ColumnX(i) = 10 + 21 (i - 1) for i 1..15, RowY(j) = 4 + 18 (j - 1) for j 1..10; the rest 0.
void FillCoordinateTables(Game& game);

// The colour index at the square's probe point (ColumnX(c) + 1, RowY(r) + 1).
std::int16_t ReadSquare(const Game& game, int c, int r);
// The image drawn with its top-left corner on the square's top-left pixel.
void DrawSquare(Game& game, int c, int r, const Image& image);
// The square's top-left pixel: ColumnX(c), RowY(r).
int SquareX(const Game& game, int c);
int SquareY(const Game& game, int r);
// A one-pixel outline on the square's outermost pixels; it never covers the probe point.
void DrawSquareOutline(Game& game, int c, int r, int colour);

std::string TakeSnapshot(const Game& game);
void DrawSnapshot(Game& game, std::string_view snapshot);
void ClearBoard(Game& game);

}  // namespace velt
