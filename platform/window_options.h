// SPDX-License-Identifier: MIT
#pragma once
// What the command line asks of the game's window, whichever library draws it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/input_event.h"

namespace velt {

struct DesktopOptions {
  bool mouse = true;           // false: play as without a mouse driver
  bool pixel_perfect = false;  // whole multiples with square pixels instead of 4:3
  bool fullscreen = false;
  int speed = 1;  // the game's clock runs this many times faster (1 to 16; 4 at least on Tab)
  // Plays these events in place of the player's input, who keeps only Esc and the host keys.
  std::optional<std::vector<InputEvent>> replay{};
  // The time of day at the start; none: the real one.
  std::optional<std::int64_t> time_of_day_ns{};
  // Keys the player keeps beside the game (the spoken questions of --speak), by their
  // KeyboardEvent.code name ("KeyI"): true takes the key, which then never reaches the game or
  // its recording. Asked only of keys pressed without Ctrl or Alt.
  std::function<bool(std::string_view code)> own_key{};
};

}  // namespace velt
