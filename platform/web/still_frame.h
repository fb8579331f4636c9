// SPDX-License-Identifier: MIT
#pragma once
// The page's still picture as the game's start-up leaves it at its first wait, taken by the
// build (tools/first_frame) so that the small module that draws it first need not run the game:
// the 6-bit colour table, red, green and blue for each of 256 colours, and the 320 x 200 pixels.

#include <cstdint>

#include "platform/devices/screen.h"

namespace velt {

extern const std::uint8_t kStillColours[768];
extern const std::uint8_t kStillPixels[kScreenWidth * kScreenHeight];

}  // namespace velt
