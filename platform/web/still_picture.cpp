// SPDX-License-Identifier: MIT
#include "platform/web/still_picture.h"

#include "platform/first_frame.h"
#include "platform/web/canvas.h"

namespace velt {

bool ShowFirstFrame(const std::function<int(Pc&)>& program) {
  // Stays false if the callback never runs.
  bool graphics = false;
  RunToFirstFrame(program, [&](const Screen& screen) {
    // A temporary canvas is enough: one frame is shown, and none follows.
    Canvas().show(screen, nullptr);
    graphics = screen.mode() == ScreenMode::Graphics;
  });
  return graphics;
}

}  // namespace velt
