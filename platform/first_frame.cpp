// SPDX-License-Identifier: MIT
#include "platform/first_frame.h"

#include <cstdint>

#include "platform/exit_codes.h"
#include "platform/host.h"

namespace velt {
namespace {

// Both kinds of wait lead to show(), which throws RunEnded through the program, so the program
// never runs on past its first wait. The clock stands at 0 throughout.
class FirstFrameHost final : public Host {
 public:
  explicit FirstFrameHost(const std::function<void(const Screen&)>& shown) : shown_(shown) {}

  void attach(const Screen& screen, const Mouse&, InputRouter&) override { screen_ = &screen; }
  std::int64_t now_ns() override { return 0; }
  std::int64_t time_of_day_ns() override { return 0; }
  void wait_until(std::int64_t) override { show(); }
  void wait_input() override { show(); }
  void sound(const Sound&) override {}
  bool has_mouse() override { return false; }
  void warp_pointer(int, int) override {}

  bool waited() const { return waited_; }

 private:
  [[noreturn]] void show() {
    waited_ = true;
    // attach must have set the screen before the first wait.
    shown_(*screen_);
    throw RunEnded(kExitDone);
  }

  // A reference, not a copy: the caller's function must outlive the host, as it does in
  // RunToFirstFrame.
  const std::function<void(const Screen&)>& shown_;
  const Screen* screen_ = nullptr;
  bool waited_ = false;
};

}  // namespace

bool RunToFirstFrame(const std::function<int(Pc&)>& program,
                     const std::function<void(const Screen&)>& shown) {
  FirstFrameHost host(shown);
  Pc pc(host);
  RunToEnd(pc, [&] { return program(pc); });
  // The exit code of the run is dropped; only whether a wait was reached counts.
  return host.waited();
}

}  // namespace velt
