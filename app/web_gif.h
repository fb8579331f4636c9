// SPDX-License-Identifier: MIT
#pragma once
// A run's GIF frames packed in bytes for the page's encoder (platform/web/gif.js reads them).

#include <cstdint>
#include <vector>

#include "platform/trace/gif_frames.h"

namespace velt::app {

// Little-endian 16-bit numbers: the canvas's width and height, the global colours (their count,
// then red, green, blue each), the count of frames in two halves, low first; then each frame's
// left, top, width, height, delay in hundredths, its own colours (a count of 0 for none) and
// its width x height colour indices, row by row.
std::vector<std::uint8_t> PackGif(const trace::GifImage& image);

}  // namespace velt::app
