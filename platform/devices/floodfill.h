// SPDX-License-Identifier: MIT
#pragma once
// The run-by-run flood fill behind `Screen::FloodFill`, on a bare FrameBuffer so that its
// working storage can be watched.

#include <cstddef>

#include "platform/devices/screen.h"

namespace velt {

// Runs still waiting to spread are kept on a stack of this many entries, whatever the picture.
inline constexpr std::size_t kFloodFillStackLimit = 16384;

struct FloodFillStats {
  std::size_t peak_pending = 0;  // most runs waiting at once
  bool complete = true;          // false if a spread was dropped for want of room
};

FloodFillStats FloodFillRuns(FrameBuffer& frame, int x, int y, int paint, int border);

}  // namespace velt
