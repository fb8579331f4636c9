// SPDX-License-Identifier: MIT
#include "narration/board_words.h"

#include <array>

namespace velt {

namespace {

// Puts a BoardView into sentences and works out the legal moves from it. SquareWords, RowWords and
// ColumnWords read squares through At and name the holder through Owner; BoardWords joins the
// eight rows, and MovesWords lists what LegalMoves finds for 'Y'. Squares are numbered 0 to 63,
// row by row from the top left.
std::string_view Owner(char square) {
  switch (square) {
    case 'Y':
      return "yours";
    case 'R':
      return "computer's";
    case 'X':
      return "empty";
    default:
      // ReadBoard's '?', for a square it could not recognise, ends up here.
      return "turning";
  }
}

char At(const BoardView& board, int square) {
  // A view without exactly 64 squares reads as empty throughout. The index itself is not checked,
  // so callers must keep it within 0 to 63.
  return board.squares.size() == 64 ? board.squares[static_cast<std::size_t>(square)] : 'X';
}

// The discs of a line of eight squares, each named by `name`, then "the rest empty".
template <typename Name>
std::string LineWords(const BoardView& board, std::string heading, int first, int step, Name name) {
  std::string out = std::move(heading) + ": ";
  int empty = 0;
  std::string discs;
  for (int i = 0; i < 8; ++i) {
    // Row 3 reads 24 to 31 in steps of 1; column 3 reads 3, 11, 19 and so on to 59.
    const char square = At(board, first + i * step);
    if (square == 'X') {
      ++empty;
      continue;
    }
    if (!discs.empty()) discs += ", ";
    discs += name(i) + " " + std::string(Owner(square));
  }
  if (discs.empty()) return out + "empty.";
  out += discs;
  if (empty > 0) out += ", the rest empty";
  return out + ".";
}

}  // namespace

std::string SquareWords(const BoardView& board, int square) {
  return SquareName(square) + ", " + std::string(Owner(At(board, square)));
}

std::string RowWords(const BoardView& board, int row) {
  return LineWords(board, "Row " + std::to_string(row + 1), row * 8, 1,
                   [](int i) { return std::string(1, static_cast<char>('a' + i)); });
}

std::string ColumnWords(const BoardView& board, int column) {
  return LineWords(board, std::string("Column ") + static_cast<char>('a' + column), column, 8,
                   [](int i) { return std::to_string(i + 1); });
}

std::string BoardWords(const BoardView& board) {
  std::string out;
  for (int row = 0; row < 8; ++row) out += (row > 0 ? " " : "") + RowWords(board, row);
  return out;
}

std::vector<int> LegalMoves(const BoardView& board, char mover) {
  // Any mover but 'Y' is taken to play against 'Y'.
  const char other = mover == 'Y' ? 'R' : 'Y';
  constexpr std::array<std::array<int, 2>, 8> kWays{
      {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}}};
  std::vector<int> moves;
  for (int square = 0; square < 64; ++square) {
    if (At(board, square) != 'X') continue;
    bool turns = false;
    for (const auto& [dc, dr] : kWays) {
      int c = square % 8 + dc, r = square / 8 + dr, between = 0;
      // The bounds come before At, because a step past column 7 would otherwise wrap into the next
      // row.
      while (c >= 0 && c < 8 && r >= 0 && r < 8 && At(board, r * 8 + c) == other) {
        c += dc, r += dr, ++between;
      }
      // At least one disc must lie between, as a neighbour of the mover's own turns nothing. With
      // 'Y' on d4, 'R' on e4 and f4 empty, the walk left from f4 passes e4 and stops on d4, so f4
      // is legal.
      if (between > 0 && c >= 0 && c < 8 && r >= 0 && r < 8 && At(board, r * 8 + c) == mover) {
        turns = true;
        // One closed line is enough, and stopping here lists each square once, in ascending order.
        break;
      }
    }
    if (turns) moves.push_back(square);
  }
  return moves;
}

std::string MovesWords(const BoardView& board) {
  const std::vector<int> moves = LegalMoves(board, 'Y');
  if (moves.empty()) return "You have no move.";
  std::string out = "Your moves: ";
  for (std::size_t i = 0; i < moves.size(); ++i) out += (i > 0 ? ", " : "") + SquareName(moves[i]);
  return out + ".";
}

}  // namespace velt
