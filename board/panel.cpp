// SPDX-License-Identifier: MIT
#include "board/panel.h"

#include "board/geometry.h"

namespace velt {

std::string PanelNumber(int value) {
  if (value < 0) return std::to_string(value);
  return " " + std::to_string(value);
}

void WritePanelLine(Game& game, int row, std::string_view text) {
  game.pc.screen.PrintText(row, kPanelColumn, kNineBlanks);
  game.pc.screen.PrintText(row, kPanelColumn, text);
}

void WriteScores(Game& game) {
  game.pc.screen.PrintText(5, kPanelColumn, kNineBlanks);
  game.pc.screen.PrintText(6, kPanelColumn, kNineBlanks);
  game.pc.screen.PrintText(5, kPanelColumn, " YOU: " + PanelNumber(game.PlayerCount));
  game.pc.screen.PrintText(6, kPanelColumn, " COM: " + PanelNumber(game.ComputerCount));
}

void WriteMoveLine(Game& game) {
  WritePanelLine(game, 8, "MOVE: " + PanelNumber(game.MoveNumber + 1));
}

void CountDiscs(Game& game, CountClick order) {
  game.PlayerCount = 0;
  game.ComputerCount = 0;
  for (int c = 2; c <= 9; ++c) {
    for (int r = 2; r <= 9; ++r) {
      const std::int16_t code = ReadSquare(game, c, r);
      if (code == kComputerCode) ++game.ComputerCount;
      if (code == kPlayerCode) ++game.PlayerCount;
    }
    if (order == CountClick::WaitThenTone) {
      game.pc.clock.WaitTicks(1);
      game.SoundIfOn(100, 0.1);
    } else {
      game.SoundIfOn(100, 0.1);
      game.pc.clock.WaitTicks(1);
    }
  }
}

void InvalidMoveMessage(Game& game) {
  Screen& screen = game.pc.screen;
  game.ScratchImage = screen.CaptureBlock(kPanelLeft, kPanelTop, kPanelRight, kPanelBottom);
  screen.FloodFill(kPanelFillX, kPanelFillY, 90, kPanelBorder);
  screen.PrintText(5, kPanelColumn, "  NOT A  ");
  screen.PrintText(6, kPanelColumn, "  VALID  ");
  screen.PrintText(7, kPanelColumn, "  MOVE   ");
  game.SoundIfOn(800, 0.4);
  game.pc.clock.WaitSeconds(1);
  game.pc.clock.WaitTicks(10);
  screen.DrawBlock(kPanelLeft, kPanelTop, game.ScratchImage);
}

}  // namespace velt
