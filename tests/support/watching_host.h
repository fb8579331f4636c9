// SPDX-License-Identifier: MIT
#pragma once
// A host that passes everything to a headless host and lets a test look at the PC whenever the
// program waits: to see animation frames, or to play as a scripted player that reads the screen.

#include <functional>

#include "platform/headless/headless_host.h"
#include "platform/host.h"

namespace velt::play {

class WatchingHost final : public Host {
 public:
  explicit WatchingHost(HeadlessHost& inner) : inner_(inner) {}

  std::function<void()> on_wait;               // before every timed wait
  std::function<void()> on_input;              // before every wait for input
  std::function<void(const Sound&)> on_sound;  // before every sound starts

  // What the PC showed the host when it attached.
  const Screen& screen() const { return *screen_; }
  const Mouse& mouse() const { return *mouse_; }

  void attach(const Screen& screen, const Mouse& mouse, InputRouter& input) override {
    screen_ = &screen;
    mouse_ = &mouse;
    inner_.attach(screen, mouse, input);
  }
  std::int64_t now_ns() override { return inner_.now_ns(); }
  std::int64_t time_of_day_ns() override { return inner_.time_of_day_ns(); }
  void wait_until(std::int64_t deadline_ns) override {
    if (on_wait) on_wait();
    inner_.wait_until(deadline_ns);
  }
  void wait_input() override {
    if (on_input) on_input();
    inner_.wait_input();
  }
  void sound(const Sound& sound) override {
    if (on_sound) on_sound(sound);
    inner_.sound(sound);
  }
  bool has_mouse() override { return inner_.has_mouse(); }
  void warp_pointer(int x, int y) override { inner_.warp_pointer(x, y); }

 private:
  HeadlessHost& inner_;
  const Screen* screen_ = nullptr;
  const Mouse* mouse_ = nullptr;
};

}  // namespace velt::play
