// SPDX-License-Identifier: MIT
#pragma once
// The computer's turn: it reads the board back from the screen, chooses a move by its rules and
// plays it, or passes.

#include <cstdint>

#include "board/state.h"

namespace velt {

// Weight of row-major square n, 1..64.
std::int16_t SquareWeight(int n);

void ComputerTurn(Game& game);

// The chosen move carried out on the screen: travel marker, new disc, turned discs.
void PlayComputerMove(Game& game, int c, int r);
void ShowComputerTravel(Game& game, int c, int r);
void ComputerFlipFrame(Game& game, int x, int y);

}  // namespace velt
