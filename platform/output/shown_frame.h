// SPDX-License-Identifier: MIT
#pragma once
// What a host's output shows now: a host draws again only when the screen, the pointer or the
// output's size changed, and draws the whole picture when the size or the mode did.

#include <cstdint>

#include "platform/devices/mouse.h"
#include "platform/devices/screen.h"

namespace velt {

struct ShownFrame {
  std::uint64_t revision = 0;
  ScreenMode mode = ScreenMode::Text;
  bool pointer = false;
  int pointer_x = 0, pointer_y = 0;
  int width = 0, height = 0;

  // `mouse` is null where no pointer is drawn; a hidden pointer is not part of the frame.
  static ShownFrame Of(const Screen& screen, const Mouse* mouse, int width, int height) {
    const bool pointer = mouse != nullptr && mouse->pointer_visible();
    return {screen.revision(),        screen.mode(), pointer, pointer ? mouse->x() : 0,
            pointer ? mouse->y() : 0, width,         height};
  }
  // A new size is a new buffer, and a new mode may move the picture's edges.
  bool redraws_whole(const ShownFrame& before) const {
    return width != before.width || height != before.height || mode != before.mode;
  }
  friend bool operator==(const ShownFrame&, const ShownFrame&) = default;
};

}  // namespace velt
