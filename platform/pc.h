#pragma once
// The virtual PC the game runs on: its devices bundled in one object. The game uses the devices'
// operations and never sees the host.

#include "platform/clock.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/speaker.h"

namespace velt {

class Pc final : private InputSink {
 public:
  explicit Pc(Host& host);
  Pc(const Pc&) = delete;
  Pc& operator=(const Pc&) = delete;

  Host& host() { return host_; }

  Screen screen;
  Mouse mouse;
  Clock clock;
  Keyboard keyboard;
  Speaker speaker;

 private:
  void key(std::uint8_t ascii, std::uint8_t scan) override { keyboard.push({ascii, scan}); }
  void pointer(int x, int y) override { mouse.host_move(x, y); }
  void press(int button) override { mouse.host_press(button); }

  Host& host_;
};

}  // namespace velt
