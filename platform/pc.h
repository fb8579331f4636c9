// SPDX-License-Identifier: MIT
#pragma once
// The virtual PC the game runs on: its devices bundled in one object, the one input path every
// host posts into, and the observers of the run. The game uses the devices' operations and never
// sees the host.

#include "platform/devices/clock.h"
#include "platform/devices/keyboard.h"
#include "platform/devices/mouse.h"
#include "platform/devices/screen.h"
#include "platform/devices/speaker.h"
#include "platform/host.h"
#include "platform/input_router.h"
#include "platform/run_observer.h"

namespace velt {

class Pc final : private InputSink {
 public:
  explicit Pc(Host& host);
  Pc(const Pc&) = delete;
  Pc& operator=(const Pc&) = delete;

  // From now on `observer` is told of the run (it must outlive the PC's run).
  void watch(RunObserver& observer) { observers_.add(observer); }
  // The program ended by itself with this exit code: the observers are told, unless the run had
  // ended already.
  void finish(int exit_code) { router_.finish(exit_code); }
  std::optional<int> ended() const { return router_.ended(); }

 private:
  // What the devices reach the host through. Every wait passes here: the observers hear of each
  // wait for input, and a run that has ended or must stop unwinds at its next wait.
  class Watched final : public Host {
   public:
    Watched(Host& host, InputRouter& router, RunObservers& observers)
        : host_(host), router_(router), observers_(observers) {}
    void attach(const Screen&, const Mouse&, InputRouter&) override {}
    std::int64_t now_ns() override { return host_.now_ns(); }
    std::int64_t time_of_day_ns() override { return host_.time_of_day_ns(); }
    void wait_until(std::int64_t deadline_ns) override;
    void wait_input() override;
    void sound(const Sound& sound) override { host_.sound(sound); }
    bool has_mouse() override { return host_.has_mouse(); }
    void warp_pointer(int x, int y) override { host_.warp_pointer(x, y); }

   private:
    Host& host_;
    InputRouter& router_;
    RunObservers& observers_;
  };

  void key(std::uint8_t ascii, std::uint8_t scan) override { keyboard.push({ascii, scan}); }
  void pointer(int x, int y) override { mouse.host_move(x, y); }
  void press(int button) override { mouse.host_press(button); }

  // Declared in the order they are made: the devices reach the host through `watched_`, and the
  // router hands input to the devices.
  RunObservers observers_;
  Watched watched_;

 public:
  Screen screen;
  Mouse mouse;
  Clock clock;
  Keyboard keyboard;
  Speaker speaker;

 private:
  InputRouter router_;
};

// Runs a program on the PC to its end: a RunEnded from the host becomes the exit code, and the
// PC's observers are told the code. main() runs the game this way, and so do the tests. A
// template: in the web page nothing of the library may stand between the sleeping game and its
// entry.
template <class Program>
int RunToEnd(Pc& pc, Program&& program) {
  int code = 0;
  try {
    code = program();
  } catch (const RunEnded& ended) {
    code = ended.exit_code();
  }
  pc.finish(code);
  return code;
}

}  // namespace velt
