#pragma once
// The input that came in during one wait of the game, handed over at once when the wait gives
// way. Handed over as script events, so that the game gets it exactly as a recording of it will
// give it again: the keys in their order, then the pointer where it ended up, pressed or moved.
// Pointer moves between two looks of the game are of no account; a press counts where the
// pointer is when the game reads it, which is where it ended up.

#include <optional>
#include <vector>

#include "platform/headless/script.h"
#include "platform/keymap.h"
#include "platform/layout.h"

namespace velt {

class Mouse;

class InputBatch {
 public:
  void key(PcKey key) { keys_.push_back(key); }
  void pointer(DriverPoint point) { pointer_ = point; }
  void press(int button) { presses_.push_back(button); }
  bool empty() const { return keys_.empty() && !pointer_ && presses_.empty(); }

  // The events, emptying the batch. `mouse` is the driver as the game left it: a press without a
  // move lands where the pointer already is, and a move to where it is already is no move.
  std::vector<headless::ScriptEvent> take(const Mouse& mouse);

 private:
  std::vector<PcKey> keys_;
  std::optional<DriverPoint> pointer_;
  std::vector<int> presses_;
};

}  // namespace velt
