// SPDX-License-Identifier: MIT
// The page's still picture on its own: the game's start-up at its first wait, taken by the build
// (tools/first_frame), drawn on the canvas by a small module (velt-still.js, velt-still.wasm)
// that the page loads before the program, so that the board shows while the program itself is
// still on its way. The module holds that frame and the canvas, and nothing of the game: it is
// let go once the picture is up.

#include "platform/devices/screen.h"
#include "platform/web/canvas.h"
#include "platform/web/still_frame.h"

extern "C" {

void velt_still() {
  velt::Screen screen;
  screen.SetGraphicsMode();
  screen.SetDacBlock(velt::kStillColours);
  screen.SetPicture(velt::kStillPixels);
  velt::Canvas().show(screen, nullptr);
}
}
