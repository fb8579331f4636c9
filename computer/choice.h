// SPDX-License-Identifier: MIT
#pragma once
// How the computer chooses its move from the board on the screen. No look-ahead: only the present
// position and the one move are weighed.

#include <cstdint>
#include <vector>

#include "board/state.h"

namespace velt {

struct ComputerCandidate {
  int n = 0;  // row-major square number, 1..64
  int c = 0;
  int r = 0;
  std::int16_t count = 0;  // player discs the move would turn
};
using ComputerCandidates = std::vector<ComputerCandidate>;

struct ComputerChoice {
  bool pass = true;  // no legal move
  int c = 0;
  int r = 0;
};

// The sum of the eight scans' run counters for a computer disc on (c, r), occupied or not.
std::int16_t ComputerFlipCount(const Game& game, int c, int r);

// The empty squares that would turn something, in row-major order.
ComputerCandidates FindComputerCandidates(const Game& game);

// One of the candidates (there must be at least one) by the computer's policy. Every random draw
// of the turn is taken here, from game.random.
ComputerChoice PickComputerMove(Game& game, const ComputerCandidates& candidates);

// The whole search on the present board: a pass when there is no candidate.
ComputerChoice ChooseComputerMove(Game& game);

}  // namespace velt
