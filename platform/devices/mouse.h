// SPDX-License-Identifier: MIT
#pragma once
// The mouse driver: present or not, a visibility level (one below visible after reset, never
// above visible), the pointer in 640 x 200 driver coordinates, and press counts per button since
// the last query. The pointer is drawn by the host over its output, never into the FrameBuffer.

#include <array>
#include <cstdint>

namespace velt {

class Host;

inline constexpr int kDriverWidth = 640;  // two positions a pixel across, as the driver counts
inline constexpr int kDriverHeight = 200;

class Mouse {
 public:
  explicit Mouse(Host& host) : host_(host) {}

  // Driver function 0: the button count (2) when the host offers a mouse, else 0. Leaves the
  // pointer hidden (level -1) at the centre (320, 100) with no presses counted.
  std::int16_t MouseReset();
  void MouseShow();  // level + 1, never above 0 (visible)
  void MouseHide();  // level - 1
  void MouseGetPosition(std::int16_t& x, std::int16_t& y) const;
  void MouseSetPosition(std::int16_t x, std::int16_t y);  // clamped to the driver's range
  // Driver function 5: presses of the button (0 left, 1 right) since the last query of it.
  std::int16_t ReadPresses(int button);

  // ---- host side ----
  void host_move(int x, int y);  // the real pointer moved (driver coordinates)
  void host_press(int button);   // a button went down
  bool present() const { return present_; }
  bool pointer_visible() const { return present_ && level_ >= 0; }
  int level() const { return level_; }
  int x() const { return x_; }
  int y() const { return y_; }

 private:
  Host& host_;
  bool present_ = false;
  int level_ = -1;
  int x_ = 320;
  int y_ = 100;
  std::array<std::int16_t, 2> presses_{};
};

}  // namespace velt
