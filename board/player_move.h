// SPDX-License-Identifier: MIT
#pragma once
// The player's disc placed on a square: refusals, the new disc, the turned runs, and the
// computer's answer. The board folder knows nothing of the computer, so its turn comes in as a
// parameter.

#include "board/state.h"

namespace velt {

using ComputerTurnFn = void (&)(Game&);

// Places the player's disc on board square (c, r), both 2..9, and says where play goes on.
Step PlaceDisc(Game& game, int c, int r, ComputerTurnFn computer_turn);

}  // namespace velt
