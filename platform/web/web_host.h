// SPDX-License-Identifier: MIT
#pragma once
// The browser host: the page's canvas, its keyboard and pointer events, and the speaker through
// Web Audio. The game's blocking waits become sleeps that hand the browser its event loop back
// (Asyncify unwinds the program and winds it up again when an event or the deadline comes).

#include <functional>
#include <memory>

#include "platform/host.h"
#include "platform/pc.h"

namespace velt {

struct WebOptions {
  bool mouse = true;  // false: play as without a mouse driver (?mouse=0)
};

std::unique_ptr<Host> OpenWebHost(const WebOptions& options);

// Shows the first frame of `program` run on a host that ends it at its first wait, silent: the
// still picture the page opens on, before the player's first gesture starts the program. False
// when that frame is not the graphics mode's (the data files could not be read).
bool ShowFirstFrame(const std::function<int(Pc&)>& program);

}  // namespace velt
