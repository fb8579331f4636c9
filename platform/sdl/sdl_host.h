// SPDX-License-Identifier: MIT
#pragma once
// The desktop host: an SDL2 window, the keyboard and mouse, and the speaker through SDL audio.

#include <memory>

#include "platform/host.h"
#include "platform/live/live_host.h"
#include "platform/window_options.h"

namespace velt {

// Opens the window. Throws std::runtime_error with a message for the player when no display can
// be opened (SDL would otherwise quietly run unseen on an offscreen driver).
std::unique_ptr<Host> OpenDesktopHost(const DesktopOptions& window, LiveOptions live);

}  // namespace velt
