// SPDX-License-Identifier: MIT
#pragma once
// The first frame a program shows: the program run silent, with no clock and no mouse, as far as
// its first wait, and the screen as it stands there. The page opens on this frame (the still
// picture); the build takes it in advance for the page's small module that draws it first.

#include <functional>

#include "platform/devices/screen.h"
#include "platform/pc.h"

namespace velt {

// Runs `program` to its first wait and hands `shown` the screen there; the run then ends. False
// when the program ended before it waited (the data files could not be read).
bool RunToFirstFrame(const std::function<int(Pc&)>& program,
                     const std::function<void(const Screen&)>& shown);

}  // namespace velt
