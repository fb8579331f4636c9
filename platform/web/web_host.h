// SPDX-License-Identifier: MIT
#pragma once
// The browser host: the page's canvas, its keyboard and pointer events, and the speaker through
// Web Audio. The game's blocking waits become sleeps that hand the browser its event loop back
// (Asyncify unwinds the program and winds it up again when an event or the deadline comes).
// Its clock is the window's kind (GameClock): it moves only in waits, to their deadlines or to
// the moment input came, so that a game played in the page replays exactly, and a recording
// replays in the page exactly as it does headless.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/host.h"
#include "platform/live/live_host.h"
#include "platform/pc.h"

namespace velt {

// Opens the page's host; a replay in `options` plays in place of the player's input, who then
// has only Esc (stop) and the fast-forward key.
std::unique_ptr<Host> OpenWebHost(LiveOptions options);

}  // namespace velt
