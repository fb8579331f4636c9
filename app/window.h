// SPDX-License-Identifier: MIT
#pragma once
// The game's window, from whichever desktop host this build has (CMake chooses the file).

#include <memory>

#include "platform/host.h"
#include "platform/live/live_host.h"
#include "platform/window_options.h"

namespace velt::app {

// Whether this build has a window at all.
bool HasWindow();

// Opens the window. Throws std::runtime_error with a message for the player when it cannot.
std::unique_ptr<Host> OpenWindow(const DesktopOptions& window, LiveOptions live);

}  // namespace velt::app
