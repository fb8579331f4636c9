// SPDX-License-Identifier: MIT
#include "platform/web/still_host.h"

#include <cstdint>

#include "platform/exit_codes.h"
#include "platform/host.h"
#include "platform/web/canvas.h"

namespace velt {
namespace {

class StillHost final : public Host {
 public:
  explicit StillHost(StillShown shown) : shown_(shown) {}

  void attach(const Screen& screen, const Mouse&, InputRouter&) override { screen_ = &screen; }
  // The clock can stand at 0 because no wait ever returns to the program.
  std::int64_t now_ns() override { return 0; }
  std::int64_t time_of_day_ns() override { return 0; }
  void wait_until(std::int64_t) override { show(); }
  void wait_input() override { show(); }
  void sound(const Sound&) override {}
  bool has_mouse() override { return false; }
  void warp_pointer(int, int) override {}

  bool showed_graphics() const { return graphics_; }

 private:
  // Both waits end here, so the first one, of either kind, is the last: the throw unwinds the
  // program from inside it. `shown_` therefore has to be called before the throw. `screen_` is
  // used unchecked, so attach must have come first.
  [[noreturn]] void show() {
    canvas_.show(*screen_, nullptr);
    graphics_ = screen_->mode() == ScreenMode::Graphics;
    if (shown_ != nullptr) shown_(graphics_);
    throw RunEnded(kExitDone);
  }

  StillShown shown_;
  const Screen* screen_ = nullptr;
  Canvas canvas_;
  // Stays false when the program ends without waiting.
  bool graphics_ = false;
};

}  // namespace

bool ShowFirstFrame(const std::function<int(Pc&)>& program, StillShown shown) {
  // Declared before `pc`, which uses it, so that it is destroyed after it.
  StillHost host(shown);
  Pc pc(host);
  RunToEnd(pc, [&] { return program(pc); });
  return host.showed_graphics();
}

}  // namespace velt
