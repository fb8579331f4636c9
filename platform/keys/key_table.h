// SPDX-License-Identifier: MIT
#pragma once
// The key table: every key of the PC's US keyboard, with its set-1 scan code and the characters
// it types. A key is named by where it sits, as its USB HID usage number (SDL's scancodes are
// these numbers) or as the browser's KeyboardEvent.code, so every host reads the same table and a
// player's own layout never moves a key the game knows. Which key types a character, and the
// words a script names keys by, are read from the same table.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/devices/keyboard.h"

namespace velt {

struct KeyMods {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;    // the left Alt: the BIOS's Alt
  bool altgr = false;  // the right Alt, which types characters on many layouts
  bool caps_lock = false;
  bool num_lock = false;
};

enum class KeyKind {
  Typed,        // types a character, Shift picks the upper one
  Letter,       // like Typed, and Caps Lock counts too
  KeypadDigit,  // a digit (or the point) with Num Lock, a cursor key without
  KeypadSign,   // / * - + of the keypad: always the character
  Control,      // Enter, Esc, Backspace, Tab: a control character, never text
  Extended,     // arrows, function keys, Home...: character 0
};

// What the BIOS would put in its buffer for this key going down on a US keyboard; nothing for
// keys that put nothing there (Shift, Ctrl, Alt, the locks, keys a PC keyboard lacks).
std::optional<Key> TranslateKey(int usage, KeyMods mods);
std::optional<KeyKind> KindOfKey(int usage);

// The usage of the key a browser names by its KeyboardEvent.code; 0 for keys the PC lacks.
int UsageForCode(std::string_view code);
// The KeyboardEvent.code of a key the PC has; empty for others.
std::string_view CodeForUsage(int usage);

// The set-1 scan code of the key that types this printable character on a US keyboard (with
// Shift where it needs it), 0 if no key does.
std::uint8_t ScanForCharacter(std::uint8_t ascii);

// The key a script names by a word ("up", "enter", "kp+", "f1"; in lower case), as it reports
// with Num Lock on and no other key held: the keypad's digits type their digit.
std::optional<Key> KeyForName(std::string_view name);
// The word a script names this key by; empty for keys it names otherwise.
std::string_view NameForKey(Key key);

}  // namespace velt
