#pragma once
// The browser host: the page's canvas, its keyboard and pointer events, and the speaker through
// Web Audio. The game's blocking waits become sleeps that hand the browser its event loop back
// (Asyncify unwinds the program and winds it up again when an event or the deadline comes).

#include <memory>

#include "platform/host.h"

namespace velt {

struct WebOptions {
  bool mouse = true;  // false: play as without a mouse driver (?mouse=0)
};

std::unique_ptr<Host> OpenWebHost(const WebOptions& options);

// Shows a still picture of the two data files (the page's first frame, before the player's
// first gesture starts the program); false when they cannot be read.
bool ShowStillPicture(const char* colours, const char* picture);

}  // namespace velt
