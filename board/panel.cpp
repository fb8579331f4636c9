// SPDX-License-Identifier: MIT
#include "board/panel.h"

#include "board/geometry.h"

namespace velt {

// Writes the score panel as text on the screen and counts the discs by reading the board squares
// back from it. CountDiscs stores its totals in the game state and WriteScores prints whatever is
// stored there, so a count has to come first for the panel to be current. InvalidMoveMessage
// covers the panel for a while and puts the saved pixels back.
std::string PanelNumber(int value) {
  if (value < 0) return std::to_string(value);
  return " " + std::to_string(value);
}

void WritePanelLine(Game& game, int row, std::string_view text) {
  // Without the blanks, stepping back from "MOVE:  10" to "MOVE:  9" would leave the old 0 behind
  // and read 90.
  game.pc.screen.PrintText(row, kPanelColumn, kNineBlanks);
  game.pc.screen.PrintText(row, kPanelColumn, text);
}

void WriteScores(Game& game) {
  Screen& screen = game.pc.screen;
  screen.PrintText(kYouLabel.row, kPanelColumn, kNineBlanks);
  screen.PrintText(kComLabel.row, kPanelColumn, kNineBlanks);
  const std::string you = std::string(kYouLabel.text) + PanelNumber(game.PlayerCount);
  const std::string com = std::string(kComLabel.text) + PanelNumber(game.ComputerCount);
  screen.PrintText(kYouLabel.row, kPanelColumn, you);
  screen.PrintText(kComLabel.row, kPanelColumn, com);
}

void WriteMoveLine(Game& game) {
  WritePanelLine(game, kMoveLabel.row,
                 std::string(kMoveLabel.text) + PanelNumber(game.MoveNumber + 1));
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
    // One click per column, so eight in a count; the order changes only the rhythm, not the
    // totals.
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
  // Must be captured before the fill below, which wipes the scores.
  game.ScratchImage = screen.CaptureBlock(kPanelLeft, kPanelTop, kPanelRight, kPanelBottom);
  screen.FloodFill(kPanelFillX, kPanelFillY, 90, kPanelBorder);
  Show(screen, kNotA);
  Show(screen, kValid);
  Show(screen, kMove);
  game.SoundIfOn(800, 0.4);
  game.pc.clock.WaitSeconds(1);
  game.pc.clock.WaitTicks(10);
  screen.DrawBlock(kPanelLeft, kPanelTop, game.ScratchImage);
}

}  // namespace velt
