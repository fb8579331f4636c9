// SPDX-License-Identifier: MIT
#pragma once
// How many discs a move would turn, read off the screen. The computer's search and the test
// whether the player can move are the same count with the two disc codes exchanged.

#include <cstdint>

#include "board/state.h"

namespace velt {

// The discs of code `other` that a disc of code `own` on (c, r) would enclose, summed over the
// eight lines from the square out to the ring. A line ends empty-handed at an open position (a
// code above 90: an empty square or the ring) and stands at a disc of `own`; other codes are
// passed over. The square itself is not read, so an occupied one counts too.
std::int16_t FlipCount(const Game& game, int c, int r, std::int16_t own, std::int16_t other);

}  // namespace velt
