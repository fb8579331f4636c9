// SPDX-License-Identifier: MIT
#include "board/history.h"

#include "board/geometry.h"
#include "board/panel.h"

namespace velt {

namespace {

// The review takes the cursor box off in colour 0, not the colour 1 of a move.
void EraseCursorForReview(Game& game) {
  if (game.MouseOn == 0) DrawSquareOutline(game, game.CursorColumn, game.CursorRow, 0);
}

void ShowStartPosition(Game& game) {
  EraseCursorForReview(game);
  DrawSnapshot(game, InitialSnapshot);
  game.pc.screen.PrintText(8, kPanelColumn, kNineBlanks);
}

}  // namespace

void ReviewStep(Game& game) {
  EraseCursorForReview(game);
  if (game.KeyAscii == 43) ++game.MoveNumber;
  if (game.KeyAscii == 45 && game.MoveNumber != 0) {
    --game.MoveNumber;
    if (game.MoveNumber == 0) {
      ShowStartPosition(game);
      return;
    }
  }
  if (game.MoveNumber > game.LastStoredMove) {
    --game.MoveNumber;
    return;
  }
  if (game.MoveNumber == 0) {
    ShowStartPosition(game);
    return;
  }
  DrawSnapshot(game, game.MoveHistory[static_cast<std::size_t>(game.MoveNumber)]);
  WriteMoveLine(game);
}

}  // namespace velt
