// SPDX-License-Identifier: MIT
#include <array>

#include "computer/computer.h"

namespace velt {
namespace {

// Corners are worth everything; the squares that hand the player a corner, and the centre,
// are worth nothing.
constexpr std::array<std::int16_t, 64> kWeights{
    15, 0, 7, 5, 5, 7, 0, 15,  //
    0,  0, 2, 1, 1, 2, 0, 0,   //
    7,  2, 7, 3, 3, 7, 2, 7,   //
    5,  1, 3, 0, 0, 3, 1, 5,   //
    5,  1, 3, 0, 0, 3, 1, 5,   //
    7,  2, 7, 3, 3, 7, 2, 7,   //
    0,  0, 2, 1, 1, 2, 0, 0,   //
    15, 0, 7, 5, 5, 7, 0, 15,  //
};

}  // namespace

std::int16_t SquareWeight(int n) {
  if (n < 1 || n > 64) return 0;
  return kWeights[static_cast<std::size_t>(n - 1)];
}

}  // namespace velt
