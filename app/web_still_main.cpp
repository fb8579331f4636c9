// SPDX-License-Identifier: MIT
// The page's still picture on its own: the game's start-up at its first wait, taken by the build
// (tools/first_frame), drawn on the canvas by a small module (velt-still.js, velt-still.wasm)
// that the page loads before the program, so that the board shows while the program itself is
// still on its way. The module holds what the start-up drew and the canvas, and nothing of the
// game; the picture under it is VELT.SCR, which the page fetches for the program too. It is let
// go once the picture is up.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/devices/datafile.h"
#include "platform/devices/screen.h"
#include "platform/web/canvas.h"
#include "platform/web/still_frame.h"

extern "C" {

// Draws the still picture over the page's own VELT.SCR, `picture_length` bytes at `picture`, in
// the page's VELT.COL: 0 when they are not the files the picture was taken from (the program then
// shows what they hold), and nothing is drawn.
int velt_still(const std::uint8_t* colours, std::size_t colours_length, const std::uint8_t* picture,
               std::size_t picture_length) {
  if (velt::FileDigest({colours, colours_length}) != velt::kStillColourFileDigest ||
      velt::FileDigest({picture, picture_length}) != velt::kStillPictureFileDigest) {
    return 0;
  }
  std::array<std::uint8_t, velt::kScreenWidth * velt::kScreenHeight> pixels;
  std::copy_n(picture + velt::kDataFileHeaderSize, pixels.size(), pixels.begin());
  const std::uint8_t* drawn = velt::kStillRunPixels;
  for (std::size_t run = 0; run < velt::kStillRunCount; ++run) {
    const auto [at, length] = velt::kStillRuns[run];
    std::copy_n(drawn, length, pixels.begin() + at);
    drawn += length;
  }
  velt::Screen screen;
  screen.SetGraphicsMode();
  screen.SetDacBlock(std::span<const std::uint8_t, 768>(colours + velt::kDataFileHeaderSize, 768));
  screen.SetPicture(pixels);
  velt::Canvas().show(screen, nullptr);
  return 1;
}
}
