// SPDX-License-Identifier: MIT
#include "platform/devices/mouse.h"

#include <algorithm>

#include "platform/host.h"

namespace velt {

// Models the pointer in driver coordinates: the host's move and press calls feed it, and the
// program's queries read it. MouseReset has to find a mouse first, because until then showing,
// hiding, moving and press counting do nothing and the position stays at the centre.
std::int16_t Mouse::MouseReset() {
  present_ = host_.has_mouse();
  level_ = -1;
  presses_ = {};
  x_ = 320;
  y_ = 100;
  if (!present_) return 0;
  host_.warp_pointer(x_, y_);
  return 2;
}

void Mouse::MouseShow() {
  if (present_ && level_ < 0) ++level_;
}

// Hides nest without a lower limit: two from level 0 give -2, and two shows are then needed before
// the pointer is visible again.
void Mouse::MouseHide() {
  if (present_) --level_;
}

void Mouse::MouseGetPosition(std::int16_t& x, std::int16_t& y) const {
  x = static_cast<std::int16_t>(x_);
  y = static_cast<std::int16_t>(y_);
}

void Mouse::MouseSetPosition(std::int16_t x, std::int16_t y) {
  if (!present_) return;
  x_ = std::clamp<int>(x, 0, kDriverWidth - 1);
  y_ = std::clamp<int>(y, 0, kDriverHeight - 1);
  host_.warp_pointer(x_, y_);
}

std::int16_t Mouse::ReadPresses(int button) {
  if (button < 0 || button > 1) return 0;
  const std::int16_t count = presses_[static_cast<std::size_t>(button)];
  presses_[static_cast<std::size_t>(button)] = 0;
  return count;
}

void Mouse::host_move(int x, int y) {
  if (!present_) return;
  x_ = std::clamp(x, 0, kDriverWidth - 1);
  y_ = std::clamp(y, 0, kDriverHeight - 1);
}

void Mouse::host_press(int button) {
  if (!present_ || button < 0 || button > 1) return;
  auto& count = presses_[static_cast<std::size_t>(button)];
  // The count stops at 32767 instead of wrapping to a negative number.
  if (count < INT16_MAX) ++count;
}

}  // namespace velt
