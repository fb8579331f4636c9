// SPDX-License-Identifier: MIT
#include "board/passing.h"

#include <array>

#include "board/flips.h"
#include "board/geometry.h"
#include "board/panel.h"

namespace velt {

// Finds out whether the player can move by taking a flip count for each of the 64 squares, and
// announces a pass over the score panel. NoMoveMessage chooses its words from PlayerPassed and
// ComputerPassed, so the flag of the side that passed must be set before the call.
void CheckPlayerMoves(Game& game, std::int16_t& stuck) {
  if (game.MouseOn != 0) game.pc.mouse.MouseHide();
  std::array<int, 64> counts{};
  for (int r = 2; r <= 9; ++r) {
    for (int c = 2; c <= 9; ++c)
      counts[static_cast<std::size_t>((r - 2) * 8 + (c - 2))] =
          FlipCount(game, c, r, kPlayerCode, kComputerCode);
  }
  int highest = 0;
  for (int r = 2; r <= 9; ++r) {
    for (int c = 2; c <= 9; ++c) {
      int& count = counts[static_cast<std::size_t>((r - 2) * 8 + (c - 2))];
      // The counts above were taken for occupied squares too; unless zeroed here, a square that
      // already holds a disc could pass for a legal move.
      if (ReadSquare(game, c, r) < kEmptyAbove) count = 0;
      if (count > highest) highest = count;
    }
  }
  if (highest == 0) stuck = 1;
  if (game.MouseOn != 0) game.pc.mouse.MouseShow();
}

void NoMoveMessage(Game& game) {
  game.BeepIfOn();
  if (game.ComputerPassed == 1 && game.PlayerPassed == 1) {
    game.GameOver = 1;
    return;
  }
  Clock& clock = game.pc.clock;
  Screen& screen = game.pc.screen;
  clock.WaitTicks(10);
  game.BeepIfOn();
  game.ScratchImage = screen.CaptureBlock(kPanelLeft, kPanelTop, kPanelRight, kPanelBottom);
  Show(screen, kNoMove);
  Show(screen, kAvailable);
  screen.PrintText(8, kPanelColumn, kNineBlanks);
  if (game.PlayerPassed == 1) {
    Show(screen, kForYou);
  } else if (game.ComputerPassed == 1) {
    Show(screen, kForMe);
  }
  clock.WaitSeconds(2);
  game.SoundIfOn(500, 0.5);
  // Wipes the first message for the second. ScratchImage still holds the panel from before both.
  screen.FloodFill(kPanelFillX, kPanelFillY, 150, kPanelBorder);
  if (game.PlayerPassed == 1) {
    Show(screen, kIWill);
    Show(screen, kIGoAgain);
  }
  if (game.ComputerPassed == 1) Show(screen, kYouGoAgain);
  clock.WaitSeconds(3);
  screen.DrawBlock(kPanelLeft, kPanelTop, game.ScratchImage);
}

}  // namespace velt
