// SPDX-License-Identifier: MIT
#include "board/geometry.h"
#include "board/history.h"
#include "board/panel.h"
#include "board/passing.h"
#include "board/player_move.h"
#include "computer/computer.h"
#include "game/steps.h"
#include "input/cursor.h"

namespace velt {

namespace {

// Carries play from turn to turn. TurnStart recounts the discs, then runs the computer's opening
// move or goes straight into EndCheck. EndCheck ends the game, passes for a player without a move,
// or sends play to InputWait, which polls the devices once per call and picks what follows.
// PlayerMove turns a click or the cursor box into a square for PlaceDisc. The counts, pass flags,
// GameOver and last key all live in Game.
void ShowPointerAtCorner(Game& game) {
  // Doubled because the driver counts two x positions per pixel. The corner lies on grid lines, so
  // a click there hits no square.
  game.pc.mouse.MouseSetPosition(static_cast<std::int16_t>(2 * game.ColumnX[2]), game.RowY[2]);
  game.pc.mouse.MouseShow();
  game.pc.mouse.MouseShow();
}

// The counts stand in for the result only: a side wiped out loses 31 to 33.
void ZeroDiscRule(Game& game) {
  if (game.PlayerCount == 0) {
    // The new counts add up to 64, which makes EndCheck call ShowResult although the board is not
    // full.
    game.PlayerCount = 31;
    game.ComputerCount = 33;
  }
  if (game.ComputerCount == 0) {
    game.ComputerCount = 31;
    game.PlayerCount = 33;
  }
}

void ShowResult(Game& game) {
  game.pc.screen.DrawBlock(39, 174, game.EndBannerImage);
  game.GameOver = 1;
  if (game.PlayerCount == game.ComputerCount) {
    WritePanelLine(game, kTieGame.row, kTieGame.text);
  } else if (game.ComputerCount < game.PlayerCount) {
    WritePanelLine(game, kYouWon.row, kYouWon.text);
  } else {
    WritePanelLine(game, kIWon.row, kIWon.text);
  }
}

bool IsReviewKey(const Game& game) {
  // ASCII 43 is plus, from the main row (13) or keypad (78); 45 is minus, from 12 or 74.
  return (game.KeyAscii == 43 && (game.KeyScan == 13 || game.KeyScan == 78)) ||
         (game.KeyAscii == 45 && (game.KeyScan == 74 || game.KeyScan == 12));
}

bool IsArrowKey(const Game& game) {
  // Right, up, left and down, by scan code alone.
  return game.KeyScan == 77 || game.KeyScan == 72 || game.KeyScan == 75 || game.KeyScan == 80;
}

bool IsLetter(const Game& game, char upper) {
  // Lower-case ASCII letters lie 32 above the capitals: 'N' is 78, 'n' is 110.
  return game.KeyAscii == upper || game.KeyAscii == upper + 32;
}

}  // namespace

Step TurnStart(Game& game) {
  game.CursorColumn = 2;
  game.CursorRow = 2;
  if (game.MouseOn == 0) {
    DrawCursorBox(game);
  } else {
    game.pc.mouse.MouseHide();
  }
  game.pc.keyboard.FlushKeyboard();
  CountDiscs(game, CountClick::WaitThenTone);
  WriteScores(game);
  WriteMoveLine(game);
  if (game.ComputerFirst == 1) {
    // Cleared before the move, or the next TurnStart would give the computer another turn.
    game.ComputerFirst = 0;
    ComputerTurn(game);
    return Step::TurnStart;
  }
  if (game.MouseOn != 0) ShowPointerAtCorner(game);
  return EndCheck(game);
}

Step EndCheck(Game& game) {
  ZeroDiscRule(game);
  if (game.PlayerCount + game.ComputerCount == 64) ShowResult(game);
  if (game.GameOver == 1) {
    game.pc.screen.DrawBlock(39, 174, game.EndBannerImage);
    game.BeepIfOn();
    game.pc.clock.WaitSeconds(2);
    return Step::NewGamePrompt;
  }
  // GameOver set here takes effect after another TurnStart, when EndCheck meets the branch above.
  if (game.ComputerPassed == 1 && game.PlayerPassed == 1) game.GameOver = 1;
  if (game.GameOver == 1) {
    game.BeepIfOn();
    return Step::TurnStart;
  }
  std::int16_t stuck = 0;
  CheckPlayerMoves(game, stuck);
  if (stuck == 1) {
    game.PlayerPassed = 1;
    if (game.MouseOn != 0) game.pc.mouse.MouseHide();
    NoMoveMessage(game);
    if (game.MouseOn != 0) game.pc.mouse.MouseShow();
    ComputerTurn(game);
    return Step::TurnStart;
  }
  // Keys pressed while the board was being drawn must not count as the player's move.
  game.pc.keyboard.FlushKeyboard();
  return Step::InputWait;
}

Step InputWait(Game& game) {
  game.pc.keyboard.PollInput(game.MouseOn, game.KeyAscii, game.KeyScan, game.LeftPresses,
                             game.RightPresses);
  if (IsReviewKey(game)) {
    if (game.MouseOn != 0) game.pc.mouse.MouseHide();
    ReviewStep(game);
    if (game.MouseOn != 0) game.pc.mouse.MouseShow();
    // Going through TurnStart recounts the discs for the position now shown.
    return Step::TurnStart;
  }
  if (IsArrowKey(game)) {
    CursorMove(game);
    return Step::InputWait;
  }
  if (IsLetter(game, 'N')) return Step::NewGamePrompt;
  if (IsLetter(game, 'Q')) return QuitPrompt(game);
  if (IsLetter(game, 'S')) return SoundSwitch(game);
  if (game.LeftPresses != 0 || game.RightPresses != 0) return PlayerMove(game);
  // Space places a disc only without a mouse, because PlayerMove would otherwise read the pointer.
  if (game.KeyAscii == 32 && game.KeyScan == 57 && game.MouseOn == 0) return PlayerMove(game);
  return Step::InputWait;
}

Step PlayerMove(Game& game) {
  if (game.MouseOn != 0) {
    const auto square = ClickedSquare(game);
    if (!square) {
      game.BeepIfOn();
      return Step::EndCheck;
    }
    return PlaceDisc(game, square->c, square->r, ComputerTurn);
  }
  // Uses CursorColumn and CursorRow, which TurnStart sets back to 2.
  EraseCursorBox(game, kOutlineColour);
  return PlaceDisc(game, game.CursorColumn, game.CursorRow, ComputerTurn);
}

}  // namespace velt
