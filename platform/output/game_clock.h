// SPDX-License-Identifier: MIT
#pragma once
// The game's clock in the window and in the page. It follows real time (N times faster while
// fast-forwarding), but it moves only while the game waits, and only to a time the game could
// also be given on a virtual clock: the end of its wait, or the moment input reached it. So the
// game's own work between two waits takes no time on it, and a recording of the input with those
// moments plays again exactly, headless, in the window or in the page.

#include <algorithm>
#include <cstdint>
#include <optional>

namespace velt {

class GameClock {
 public:
  static constexpr int kMaxSpeed = 16;
  // How much faster the clock runs while the fast-forward key (Tab) is held.
  static constexpr int kFastForward = 4;

  explicit GameClock(int speed = 1) : speed_(std::clamp(speed, 1, kMaxSpeed)) {}

  // Real time (nanoseconds since the host began) on the game's scale, and back.
  std::int64_t scaled(std::int64_t real_ns) const {
    return scaled_base_ + (real_ns - real_base_) * speed_;
  }
  std::int64_t real(std::int64_t scaled_ns) const {
    return real_base_ + (scaled_ns - scaled_base_) / speed_;
  }
  int speed() const { return speed_; }
  // From `real_ns` on, real time runs `speed` times faster on the game's scale.
  void set_speed(std::int64_t real_ns, int speed) {
    scaled_base_ = scaled(real_ns);
    real_base_ = real_ns;
    speed_ = std::clamp(speed, 1, kMaxSpeed);
  }

  std::int64_t now() const { return now_; }
  // The game's wait has run to its deadline.
  void reach(std::int64_t deadline_ns) { now_ = std::max(now_, deadline_ns); }
  // Input reaches the game at `real_ns`, in a wait that ends at `deadline_ns` (none: a wait for
  // input): the game is given it later than anything before, and never after its deadline.
  std::int64_t input_at(std::int64_t real_ns, std::optional<std::int64_t> deadline_ns) {
    std::int64_t at = std::max(scaled(real_ns), now_ + 1);
    if (deadline_ns) at = std::min(at, std::max(*deadline_ns, now_ + 1));
    now_ = at;
    return at;
  }

 private:
  int speed_;
  std::int64_t real_base_ = 0;
  std::int64_t scaled_base_ = 0;
  std::int64_t now_ = 0;
};

}  // namespace velt
