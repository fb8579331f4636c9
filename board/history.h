// SPDX-License-Identifier: MIT
#pragma once
// Stepping back and forth through the positions stored after each of the player's moves.

#include "board/state.h"

namespace velt {

// One step for the plus (KeyAscii 43) or minus (45) key; the turn loop starts over afterwards.
void ReviewStep(Game& game);

}  // namespace velt
