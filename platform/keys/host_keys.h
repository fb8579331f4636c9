// SPDX-License-Identifier: MIT
#pragma once
// Which keys belong to the host and never reach the game, for every host alike: F11 and
// Alt+Enter toggle full screen, Tab held runs the game's clock faster, and while a replay plays
// Esc stops it and the player's other keys are nobody's. Keys are named by their USB HID usage,
// as in the key table.

#include <string_view>

#include "platform/keys/key_table.h"

namespace velt {

enum class HostKey {
  Game,         // the game's: into the BIOS buffer
  Fullscreen,   // full screen on and off
  FastForward,  // the game's clock runs faster while it is held
  StopReplay,   // ends the replay
  Nobody,       // a key of the player's during a replay
};

// What a key going down means; `replaying`: a replay plays in place of the player's input.
HostKey HostKeyFor(int usage, KeyMods mods, bool replaying);

// The word the page's script knows a host key's meaning by ("game", "fullscreen", "fast",
// "stop", "nobody").
std::string_view HostKeyWord(HostKey key);

}  // namespace velt
