// SPDX-License-Identifier: MIT
#include "board/player_move.h"

#include <array>
#include <vector>

#include "board/geometry.h"
#include "board/panel.h"

namespace velt {

namespace {

struct Direction {
  int dc, dr, pause;
};

// Right first, with its longer pause; then the rest in the player's own order.
constexpr std::array<Direction, 8> kPlayerDirections{{
    {+1, 0, 9},
    {-1, 0, 8},
    {0, +1, 8},
    {0, -1, 8},
    {+1, +1, 8},
    {-1, +1, 8},
    {-1, -1, 8},
    {+1, -1, 8},
}};

bool IsDisc(std::int16_t code) {
  return code == kPlayerCode || code == kComputerCode;
}

bool OnBoardOrRing(int i) {
  return i >= 1 && i <= 10;
}

// The discs around the target: the square below is read 16 rows into it rather than 1.
int NeighbourCount(const Game& game, int c, int r) {
  const Screen& screen = game.pc.screen;
  int count = 0;
  for (int i = c - 1; i <= c + 1; ++i) {
    const int x = SquareX(game, i) + 1;
    if (IsDisc(static_cast<std::int16_t>(screen.ReadPixel(x, SquareY(game, r - 1) + 1)))) ++count;
    if (IsDisc(static_cast<std::int16_t>(screen.ReadPixel(x, SquareY(game, r + 1) + 16)))) ++count;
    if (IsDisc(ReadSquare(game, i, r))) ++count;
  }
  return count;
}

// The computer's discs enclosed in one direction, nearest first; empty when the run is open.
std::vector<std::array<int, 2>> EnclosedRun(const Game& game, int c, int r, Direction d) {
  std::vector<std::array<int, 2>> run;
  for (int i = c + d.dc, j = r + d.dr; OnBoardOrRing(i) && OnBoardOrRing(j); i += d.dc, j += d.dr) {
    const std::int16_t code = ReadSquare(game, i, j);
    if (code == kComputerCode) {
      run.push_back({SquareX(game, i), SquareY(game, j)});
    } else if (code == kPlayerCode) {
      return run;
    } else if (code > kEmptyAbove) {
      return {};
    }
  }
  return {};
}

void TurnRun(Game& game, const std::vector<std::array<int, 2>>& run, int pause) {
  for (const auto& [x, y] : run) {
    game.SoundIfOn(100, 0.1);
    game.pc.screen.DrawBlock(x, y, game.TurningDiscImage);
    game.pc.clock.WaitTicks(3);
    game.pc.screen.DrawBlock(x, y, game.PlayerDiscImage);
    game.SoundIfOn(200, 0.3);
    game.pc.clock.WaitTicks(static_cast<std::int16_t>(pause));
  }
}

// A refusal with the mouse shows the pointer again and keeps the turn; with the keyboard the
// turn starts over, which puts the cursor back in the corner.
Step Refused(Game& game, bool pointer_hidden) {
  if (game.MouseOn == 0) return Step::TurnStart;
  if (pointer_hidden) game.pc.mouse.MouseShow();
  return Step::EndCheck;
}

Step MoveCounts(Game& game, int c, int r, ComputerTurnFn computer_turn) {
  DrawSquare(game, c, r, game.PlayerDiscImage);
  ++game.MoveNumber;
  game.LastStoredMove = game.MoveNumber;
  for (std::size_t k = static_cast<std::size_t>(game.MoveNumber); k < game.MoveHistory.size();
       ++k) {
    game.MoveHistory[k].clear();
  }
  CountDiscs(game, CountClick::ToneThenWait);
  WriteScores(game);
  game.pc.clock.WaitTicks(5);
  if (game.PlayerCount + game.ComputerCount == 64) return Step::TurnStart;
  computer_turn(game);
  if (static_cast<std::size_t>(game.MoveNumber) < game.MoveHistory.size()) {
    game.MoveHistory[static_cast<std::size_t>(game.MoveNumber)] = TakeSnapshot(game);
  }
  if (game.MouseOn != 0) game.pc.mouse.MouseShow();
  return Step::TurnStart;
}

}  // namespace

Step PlaceDisc(Game& game, int c, int r, ComputerTurnFn computer_turn) {
  if (IsDisc(ReadSquare(game, c, r))) {
    game.BeepIfOn();
    return Refused(game, false);
  }
  const int neighbours = NeighbourCount(game, c, r);
  if (game.MouseOn != 0) game.pc.mouse.MouseHide();
  if (neighbours == 0) {
    DrawSquare(game, c, r, game.EmptySquareImage);
    game.BeepIfOn();
    return Refused(game, true);
  }
  game.SoundIfOn(200, 0.4);
  DrawSquare(game, c, r, game.PlayerNewDiscImage);
  game.pc.clock.WaitSeconds(1);
  bool turned_any = false;
  for (const Direction& d : kPlayerDirections) {
    const auto run = EnclosedRun(game, c, r, d);
    if (run.empty()) continue;
    TurnRun(game, run, d.pause);
    turned_any = true;
  }
  if (!turned_any) {
    InvalidMoveMessage(game);
    DrawSquare(game, c, r, game.EmptySquareImage);
    return Refused(game, true);
  }
  return MoveCounts(game, c, r, computer_turn);
}

}  // namespace velt
