// SPDX-License-Identifier: MIT
#include <array>
#include <vector>

#include "board/geometry.h"
#include "computer/computer.h"
#include "computer/scan.h"

namespace velt {
namespace {

constexpr int kTravelColour = kComputerCode;  // the box travels in the computer's own colour

struct FlipScan {
  ScanStep step;
  std::int16_t open_above;
};

// The straight scans stop only at the ring or an empty square; the diagonals also stop at the
// codes just above 90.
constexpr std::array<FlipScan, 8> kFlipScans{{
    {{1, 0}, 100},
    {{-1, 0}, 100},
    {{0, -1}, 100},
    {{0, 1}, 100},
    {{1, 1}, 90},
    {{-1, -1}, 90},
    {{1, -1}, 90},
    {{-1, 1}, 90},
}};

struct Corner {
  int x = 0;
  int y = 0;
};

// The squares of player discs this direction encloses, nearest first; empty if none turn.
std::vector<Corner> ScanFlips(const Game& game, int c, int r, FlipScan scan) {
  std::vector<Corner> flips;
  int i = c;
  int j = r;
  do {
    i += scan.step.dc;
    j += scan.step.dr;
    const std::int16_t code = ReadSquare(game, i, j);
    if (code == kPlayerCode) flips.push_back({SquareX(game, i), SquareY(game, j)});
    if (code == kComputerCode) return flips;
    if (code > scan.open_above) return {};
  } while (!IsLastPosition(i, j, scan.step));
  return flips;
}

void TravelBox(Game& game, int i, int j) {
  DrawSquareOutline(game, i, j, kTravelColour);
  game.SoundIfOn(100, 0.1);
  game.pc.clock.WaitTicks(4);
  DrawSquareOutline(game, i, j, kOutlineColour);
}

void PointTo(Game& game, int i, int j) {
  game.pc.mouse.MouseSetPosition(static_cast<std::int16_t>(2 * SquareX(game, i) + 14),
                                 static_cast<std::int16_t>(SquareY(game, j) + 6));
}

void PointerTravel(Game& game, int c, int r) {
  game.pc.mouse.MouseShow();
  game.pc.mouse.MouseShow();
  for (int i = 2; i <= c; ++i) {
    game.SoundIfOn(100, 0.1);
    PointTo(game, i, 2);
    game.pc.clock.WaitTicks(4);
  }
  game.pc.clock.WaitTicks(3);
  for (int j = 2; j <= r; ++j) {
    PointTo(game, c, j);
    game.SoundIfOn(100, 0.1);
    game.pc.clock.WaitTicks(4);
  }
  game.pc.clock.WaitTicks(5);
  game.pc.mouse.MouseHide();
}

}  // namespace

void ShowComputerTravel(Game& game, int c, int r) {
  if (game.MouseOn != 0) {
    PointerTravel(game, c, r);
    return;
  }
  for (int i = 2; i <= c; ++i) TravelBox(game, i, 2);
  game.pc.clock.WaitTicks(3);
  for (int j = 2; j <= r; ++j) TravelBox(game, c, j);
  game.pc.clock.WaitTicks(5);
}

void ComputerFlipFrame(Game& game, int x, int y) {
  game.SoundIfOn(100, 0.1);
  game.pc.screen.DrawBlock(x, y, game.TurningDiscImage);
  game.pc.clock.WaitTicks(3);
}

void PlayComputerMove(Game& game, int c, int r) {
  ShowComputerTravel(game, c, r);
  game.SoundIfOn(200, 0.4);
  DrawSquare(game, c, r, game.ComputerNewDiscImage);
  game.pc.clock.WaitSeconds(1);
  // Each direction runs along its own line from the new disc, so turning one direction's discs
  // never changes what a later scan reads.
  for (const FlipScan& scan : kFlipScans) {
    for (const Corner& corner : ScanFlips(game, c, r, scan)) {
      ComputerFlipFrame(game, corner.x, corner.y);
      game.pc.screen.DrawBlock(corner.x, corner.y, game.ComputerDiscImage);
      game.SoundIfOn(200, 0.3);
      game.pc.clock.WaitTicks(8);
    }
  }
  DrawSquare(game, c, r, game.ComputerDiscImage);
}

}  // namespace velt
