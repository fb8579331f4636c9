// SPDX-License-Identifier: MIT
#pragma once
// Whether the player can move, and the panel message that announces a pass.

#include <cstdint>

#include "board/state.h"

namespace velt {

// Sets `stuck` to 1 when the player has no legal move; leaves it unchanged otherwise. Hides the
// pointer around its work when the mouse is in use.
void CheckPlayerMoves(Game& game, std::int16_t& stuck);

// Beeps; with both pass flags set it ends the game silently, otherwise it shows its panel message.
void NoMoveMessage(Game& game);

}  // namespace velt
