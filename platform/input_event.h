// SPDX-License-Identifier: MIT
#pragma once
// One thing the player did, as the game is handed it: a key, a click or a pointer move; or a
// `dump` of the screen, or the window closed. Scripts and recordings are lists of these, and
// every host's input becomes these before the game sees it.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/devices/keyboard.h"

namespace velt {

struct InputEvent {
  enum class Kind { Key, Click, Move, Dump, Close };
  Kind kind = Kind::Key;
  // Billionths of a tick after the tick in which the previous event was delivered (or after the
  // start); none: at the program's next input wait.
  std::optional<std::int64_t> delay;
  // The key as written (named keys in lower case, "code" for one given by its codes), or the
  // dump's name.
  std::string name;
  Key key;
  int x = 0;  // screen pixel of a click or a move
  int y = 0;
  bool half_x = false;    // the right half of the pixel: the driver's odd position 2x + 1
  int button = 0;         // 0 left, 1 right
  std::int64_t line = 0;  // where it stands in the script, for messages

  int driver_x() const { return 2 * x + (half_x ? 1 : 0); }
  // Whether the game takes it as input (a key or the mouse), not a dump or the close.
  bool is_input() const { return kind == Kind::Key || kind == Kind::Click || kind == Kind::Move; }
};

}  // namespace velt
