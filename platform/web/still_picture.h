// SPDX-License-Identifier: MIT
#pragma once
// The still picture the page opens on, before the player's first gesture starts the program: the
// program as far as its first wait, shown on the canvas. Start-up has then laid the banner over
// the picture and set up the starting position, so the page opens on the board as a game begins,
// not on the picture as painted.

#include <functional>

#include "platform/pc.h"

namespace velt {

// Shows the first frame of `program` on the canvas, silent. False when that frame is not the
// graphics mode's, or the program ended before it waited (the data files could not be read).
bool ShowFirstFrame(const std::function<int(Pc&)>& program);

}  // namespace velt
