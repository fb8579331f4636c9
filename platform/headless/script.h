#pragma once
// The input script of a headless run, read in full before the run starts so that a typo ends
// the run before it begins rather than halfway through a game.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"

namespace velt::headless {

struct ScriptEvent {
  enum class Kind { Key, Click, Move, Dump, Close };
  Kind kind = Kind::Key;
  // Ticks after the previous event was delivered; none: at the program's next input wait.
  std::optional<std::int64_t> delay;
  std::string name;  // the key as written (named keys in lower case), or the dump's name
  Key key;
  int x = 0;  // screen pixel of a click or a move
  int y = 0;
  int button = 0;  // 0 left, 1 right
  int line = 0;    // where it stands in the script, for messages
};

// Throws std::invalid_argument("script line 7: unknown key 'foo'") for the first bad line.
std::vector<ScriptEvent> ParseScript(std::string_view text);

// What the BIOS reports for a key: a single character as typed on a US keyboard ("h", "H",
// "+"), or a name ("up", "enter", "kp+", "f1").
std::optional<Key> KeyNamed(std::string_view name);

}  // namespace velt::headless
