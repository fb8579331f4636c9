// SPDX-License-Identifier: MIT
#include "narration/spoken.h"

#include "narration/board_words.h"

namespace velt {

void SpokenNarration::board(const BoardView& board) {
  // Only the box moved (an arrow key): its square is said. A box put back after a move is not.
  if (board.box >= 0 && board.box != last_.box && board.squares == last_.squares) {
    speech_.say(SquareWords(board, board.box), true);
  }
  last_ = board;
}

void SpokenNarration::pointer(const BoardView& board, int square) {
  if (square >= 0) speech_.say(SquareWords(board, square), true);
}

}  // namespace velt
