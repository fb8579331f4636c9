// SPDX-License-Identifier: MIT
#include "board/geometry.h"
#include "board/passing.h"
#include "computer/choice.h"
#include "computer/computer.h"

namespace velt {
namespace {

void ShowPointer(Game& game) {
  if (game.MouseOn != 0) game.pc.mouse.MouseShow();
}

}  // namespace

void ComputerTurn(Game& game) {
  for (;;) {
    if (game.MouseOn != 0) game.pc.mouse.MouseHide();
    if (game.ComputerCount == 0) {
      game.BeepIfOn();
      ShowPointer(game);
      return;
    }
    // The game is over; the turn loop's double show at its top brings the pointer back.
    if (game.ComputerPassed == 1 && game.PlayerPassed == 1) {
      game.BeepIfOn();
      return;
    }
    const ComputerCandidates candidates = FindComputerCandidates(game);
    if (candidates.empty()) {
      game.ComputerPassed = 1;
      NoMoveMessage(game);
      ShowPointer(game);
      return;
    }
    game.ComputerPassed = 0;
    game.PlayerPassed = 0;
    const ComputerChoice choice = PickComputerMove(game, candidates);
    // Only empty squares are candidates, but the board is the screen: if the square reads taken
    // after all, think again rather than draw over a disc.
    const std::int16_t code = ReadSquare(game, choice.c, choice.r);
    if (code == kComputerCode || code == kPlayerCode) continue;
    PlayComputerMove(game, choice.c, choice.r);
    ShowPointer(game);
    return;
  }
}

}  // namespace velt
