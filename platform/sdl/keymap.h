// SPDX-License-Identifier: MIT
#pragma once
// Keys from SDL as the PC BIOS reports them. Keys arrive as SDL scancodes (passed as plain ints,
// so this is testable without SDL) and go through the shared US table; the character comes from
// the system's text input where it gives one, so a player's own layout types its own letters,
// and from our US table where it does not.

#include <optional>
#include <string_view>
#include <vector>

#include "platform/keys/key_table.h"

namespace velt {

// Whether the character of this key should come from the text the system types for it.
bool TakesTypedText(int sdl_scancode, KeyMods mods);

// Pairs each key down with the text event that follows it. A key is held back until the next
// event shows whether text came with it; `flush` settles it with our own table. An input method
// may send its text a moment after the key: text that comes when its key was already settled
// is not typed a second time.
class KeyPairing {
 public:
  void key_down(int sdl_scancode, KeyMods mods, std::vector<Key>& out);
  void text(std::string_view utf8, std::vector<Key>& out);
  void flush(std::vector<Key>& out);
  // A key is held back for text that has not come yet.
  bool waiting_for_text() const { return pending_ && pending_->takes_text; }

 private:
  struct Pending {
    Key key;
    bool takes_text = false;
  };
  std::optional<Pending> pending_;
  bool settled_without_text_ = false;
};

}  // namespace velt
