#pragma once
// A headless host that also watches what happens between the trace lines: which squares show the
// turning picture or the travelling box, in what order, and where the pointer stands at every
// sound.

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/headless/headless_host.h"
#include "platform/host.h"

namespace velt::testing {

struct HeardSound {
  std::int64_t tick = 0;
  int hz = 0;  // 0 for the bell
  int pointer_x = 0;
  int pointer_y = 0;
  bool pointer_visible = false;
};

class ComputerWatchHost final : public Host {
 public:
  explicit ComputerWatchHost(HeadlessOptions options) : inner(std::move(options)) {}

  void attach(const Screen& screen, const Mouse& mouse, InputSink& input) override;
  std::int64_t now_ns() override { return inner.now_ns(); }
  std::int64_t time_of_day_ns() override { return inner.time_of_day_ns(); }
  void wait_until(std::int64_t deadline_ns) override;
  void wait_input() override { inner.wait_input(); }
  void sound(const Sound& sound) override;
  bool has_mouse() override { return inner.has_mouse(); }
  void warp_pointer(int x, int y) override { inner.warp_pointer(x, y); }
  void finish(int exit_code) override { inner.finish(exit_code); }
  void on_text(TextWriter writer, int row, int column, std::string_view text) override {
    inner.on_text(writer, row, column, text);
  }
  void on_mode(ScreenMode mode) override { inner.on_mode(mode); }

  HeadlessHost inner;
  std::vector<HeardSound> sounds;
  // Board squares (c, r) in the order they came to show, during a wait, the turning picture and
  // the travelling box.
  std::vector<std::pair<int, int>> turning;
  std::vector<std::pair<int, int>> boxed;

 private:
  const Screen* screen_ = nullptr;
  const Mouse* mouse_ = nullptr;
  std::vector<std::pair<int, int>> turning_now_;
  std::vector<std::pair<int, int>> boxed_now_;
};

}  // namespace velt::testing
