// SPDX-License-Identifier: MIT
#pragma once
// The board told in words for a player who asks: one square, a row, a column, all of it, and
// the squares the player could play. All of it is read from the board as the screen shows it;
// the game's own rules still judge a move.

#include <string>
#include <vector>

#include "narration/narrator.h"

namespace velt {

// "d4, yours", "c3, empty".
std::string SquareWords(const BoardView& board, int square);
// "Row 4: d yours, e computer's, the rest empty." for row 0 (the top) to 7.
std::string RowWords(const BoardView& board, int row);
// "Column d: 4 yours, 5 computer's, the rest empty." for column 0 (a) to 7.
std::string ColumnWords(const BoardView& board, int column);
// The eight rows, top first.
std::string BoardWords(const BoardView& board);

// The squares where a disc of `mover` ('Y' or 'R') would turn at least one of the other's: a
// line of the other's discs from the square, closed by one of its own.
std::vector<int> LegalMoves(const BoardView& board, char mover);
// "Your moves: c4, d3, e6, f5." or "You have no move."
std::string MovesWords(const BoardView& board);

}  // namespace velt
