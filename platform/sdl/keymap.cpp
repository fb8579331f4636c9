// SPDX-License-Identifier: MIT
#include "platform/sdl/keymap.h"

#include <SDL_scancode.h>

#include "platform/devices/keyboard.h"

namespace velt {

// SDL numbers its scancodes as the USB HID usages, which is what our key table is keyed by.
static_assert(SDL_SCANCODE_A == 4 && SDL_SCANCODE_RETURN == 40 && SDL_SCANCODE_UP == 82 &&
              SDL_SCANCODE_KP_PLUS == 87 && SDL_SCANCODE_NONUSBACKSLASH == 100);

bool TakesTypedText(int sdl_scancode, KeyMods mods) {
  const auto kind = KindOfKey(sdl_scancode);
  if (!kind || mods.ctrl || mods.alt) return false;
  switch (*kind) {
    case KeyKind::Typed:
    case KeyKind::Letter:
    case KeyKind::KeypadSign:
      return true;
    case KeyKind::KeypadDigit:
      // Whether Num Lock is on is best told by whether the system typed a digit: the lock
      // state we are told of can lag behind the keyboard's.
      return true;
    default:
      return false;
  }
}

void KeyPairing::key_down(int sdl_scancode, KeyMods mods, std::vector<Key>& out) {
  flush(out);
  settled_without_text_ = false;
  const auto key = TranslateKey(sdl_scancode, mods);
  if (!key) return;
  pending_ = Pending{*key, TakesTypedText(sdl_scancode, mods)};
  // A keypad key that types no digit is a cursor key, whatever the lock is said to be.
  if (pending_->takes_text && KindOfKey(sdl_scancode) == KeyKind::KeypadDigit) {
    pending_->key.ascii = 0;
  }
}

void KeyPairing::text(std::string_view utf8, std::vector<Key>& out) {
  std::optional<Pending> pending = pending_;
  pending_.reset();
  if (!pending && settled_without_text_) {
    settled_without_text_ = false;
    return;
  }
  if (pending && !pending->takes_text) {
    // Alt+letter and the like: the BIOS reports the key, and the text the system made of it is
    // not ours to type.
    out.push_back(pending->key);
    return;
  }
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<std::uint8_t>(utf8[i]);
    const bool ascii = byte >= 32 && byte < 127;
    if (byte >= 0x80) {
      while (i + 1 < utf8.size() && (static_cast<std::uint8_t>(utf8[i + 1]) & 0xC0) == 0x80) ++i;
    }
    if (pending) {
      // A character our code page cannot show still reports its key, as an extended one.
      out.push_back({ascii ? byte : std::uint8_t{0}, pending->key.scan});
      pending.reset();
    } else if (ascii) {
      out.push_back({byte, ScanForCharacter(byte)});
    }
  }
  if (pending) out.push_back(pending->key);
}

void KeyPairing::flush(std::vector<Key>& out) {
  if (!pending_) return;
  settled_without_text_ = pending_->takes_text;
  out.push_back(pending_->key);
  pending_.reset();
}

}  // namespace velt
