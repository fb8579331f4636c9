// SPDX-License-Identifier: MIT
#pragma once
// Where the board lies on the screen, how a square is read and drawn, and the 64-letter text form
// of a position.

#include <cstdint>
#include <string>
#include <string_view>

#include "board/state.h"

namespace velt {

// Where the squares lie in the picture: square (c, r) has its top-left pixel at
// (SquareLeft(c), SquareTop(r)); the board's own squares are c and r from 2 to 9, a1 at (2, 2).
inline constexpr int kFirstColumnX = 10, kColumnStep = 21;
inline constexpr int kFirstRowY = 4, kRowStep = 18;
constexpr int SquareLeft(int c) {
  return kFirstColumnX + kColumnStep * (c - 1);
}
constexpr int SquareTop(int r) {
  return kFirstRowY + kRowStep * (r - 1);
}
// The pixel a square is read at, one in from its top-left corner, and the one a click plays it
// at, its middle.
constexpr int ProbeX(int c) {
  return SquareLeft(c) + 1;
}
constexpr int ProbeY(int r) {
  return SquareTop(r) + 1;
}
constexpr int MiddleX(int c) {
  return SquareLeft(c) + kColumnStep / 2;
}
constexpr int MiddleY(int r) {
  return SquareTop(r) + kRowStep / 2;
}

// The colour codes at a square's probe point: the player's disc, the computer's, and above
// kEmptyAbove an empty square; anything else is a disc half turned.
inline constexpr std::int16_t kPlayerCode = 83;
inline constexpr std::int16_t kComputerCode = 53;
inline constexpr std::int16_t kEmptyAbove = 100;
// A square's letter in a snapshot for the code at its probe point: 'Y', 'R', 'X', or 0.
constexpr char SquareLetter(int code) {
  return code == kPlayerCode ? 'Y' : code == kComputerCode ? 'R' : code > kEmptyAbove ? 'X' : 0;
}
// The picture's own square outlines: an outline drawn in it takes a box off the square again.
inline constexpr int kOutlineColour = 1;
// The colour of the player's cursor box, outlined on its square's outermost pixels.
inline constexpr int kCursorColour = 255;

// "X" everywhere but "Y" at 28 and 37 and "R" at 29 and 36 (1-based).
extern const std::string_view InitialSnapshot;

// ColumnX(i) = SquareLeft(i) for i 1..15, RowY(j) = SquareTop(j) for j 1..10; the rest 0.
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
