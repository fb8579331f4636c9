#pragma once
// Keys as the PC BIOS reports them: a US-layout set-1 scan code and the character the key types.
// Keys arrive as SDL scancodes (passed as plain ints, so this is testable without SDL); the
// character comes from the system's text input where it gives one, so a player's own layout
// types its own letters, and from our US table where it does not.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace velt {

struct PcKey {
  std::uint8_t ascii = 0;
  std::uint8_t scan = 0;
  friend bool operator==(const PcKey&, const PcKey&) = default;
};

struct KeyMods {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;    // the left Alt: the BIOS's Alt
  bool altgr = false;  // the right Alt, which types characters on many layouts
  bool caps_lock = false;
  bool num_lock = false;
};

// What the BIOS would put in its buffer for this key going down on a US keyboard; nothing for
// keys that put nothing there (Shift, Ctrl, Alt, the locks, keys a PC keyboard lacks).
std::optional<PcKey> TranslateKey(int sdl_scancode, KeyMods mods);

// Whether the character of this key should come from the text the system types for it.
bool TakesTypedText(int sdl_scancode, KeyMods mods);

// F11 and Alt+Enter belong to the window (full screen), never to the game.
bool IsFullscreenToggle(int sdl_scancode, KeyMods mods);

// Pairs each key down with the text event that follows it. A key is held back until the next
// event shows whether text came with it; `flush` settles it with our own table. An input method
// may send its text a moment after the key: text that comes when its key was already settled
// is not typed a second time.
class KeyPairing {
 public:
  void key_down(int sdl_scancode, KeyMods mods, std::vector<PcKey>& out);
  void text(std::string_view utf8, std::vector<PcKey>& out);
  void flush(std::vector<PcKey>& out);
  // A key is held back for text that has not come yet.
  bool waiting_for_text() const { return pending_ && pending_->takes_text; }

 private:
  struct Pending {
    PcKey key;
    bool takes_text = false;
  };
  std::optional<Pending> pending_;
  bool settled_without_text_ = false;
};

}  // namespace velt
