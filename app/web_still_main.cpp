// SPDX-License-Identifier: MIT
// The page's still picture on its own: the game's start-up to its first wait, drawn on the canvas
// by a small module (velt-still.js, velt-still.wasm) that the page loads before the program, so
// that the board shows while the program itself is still on its way. The module is let go once
// the picture is up: it has none of the program's hosts, its trace, recorder or narrator.

#include "game/run.h"
#include "platform/web/still_host.h"

extern "C" {

// Ends the module's one run: the page catches what it throws (platform/web/still.js).
void velt_still_shown(int graphics);

// Draws the still picture: its frame's mode is what velt_still_shown is told. Returns 0 when the
// program ended before it waited (the data files could not be read).
int velt_still() {
  return velt::ShowFirstFrame([](velt::Pc& pc) { return velt::RunGame(pc, {.data_dirs = {"."}}); },
                              [](bool graphics) { velt_still_shown(graphics ? 1 : 0); })
             ? 1
             : 0;
}
}
