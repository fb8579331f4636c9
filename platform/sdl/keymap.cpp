#include "platform/sdl/keymap.h"

#include <SDL_scancode.h>

#include <array>

#include "platform/keyboard.h"

namespace velt {
namespace {

enum class Kind {
  Typed,        // types a character, Shift picks the upper one
  Letter,       // like Typed, and Caps Lock counts too
  KeypadDigit,  // a digit (or the point) with Num Lock, a cursor key without
  KeypadSign,   // / * - + of the keypad: always the character
  Control,      // Enter, Esc, Backspace, Tab: a control character, never text
  Extended,     // arrows, function keys, Home...: character 0
};

struct Entry {
  int sdl = SDL_SCANCODE_UNKNOWN;
  std::uint8_t scan = 0;
  char plain = 0;
  char shifted = 0;
  Kind kind = Kind::Extended;
};

constexpr std::array kEntries = {
    Entry{SDL_SCANCODE_ESCAPE, 1, 27, 27, Kind::Control},
    Entry{SDL_SCANCODE_1, 2, '1', '!', Kind::Typed},
    Entry{SDL_SCANCODE_2, 3, '2', '@', Kind::Typed},
    Entry{SDL_SCANCODE_3, 4, '3', '#', Kind::Typed},
    Entry{SDL_SCANCODE_4, 5, '4', '$', Kind::Typed},
    Entry{SDL_SCANCODE_5, 6, '5', '%', Kind::Typed},
    Entry{SDL_SCANCODE_6, 7, '6', '^', Kind::Typed},
    Entry{SDL_SCANCODE_7, 8, '7', '&', Kind::Typed},
    Entry{SDL_SCANCODE_8, 9, '8', '*', Kind::Typed},
    Entry{SDL_SCANCODE_9, 10, '9', '(', Kind::Typed},
    Entry{SDL_SCANCODE_0, 11, '0', ')', Kind::Typed},
    Entry{SDL_SCANCODE_MINUS, 12, '-', '_', Kind::Typed},
    Entry{SDL_SCANCODE_EQUALS, 13, '=', '+', Kind::Typed},
    Entry{SDL_SCANCODE_BACKSPACE, 14, 8, 8, Kind::Control},
    Entry{SDL_SCANCODE_TAB, 15, 9, 0, Kind::Control},
    Entry{SDL_SCANCODE_Q, 16, 'q', 'Q', Kind::Letter},
    Entry{SDL_SCANCODE_W, 17, 'w', 'W', Kind::Letter},
    Entry{SDL_SCANCODE_E, 18, 'e', 'E', Kind::Letter},
    Entry{SDL_SCANCODE_R, 19, 'r', 'R', Kind::Letter},
    Entry{SDL_SCANCODE_T, 20, 't', 'T', Kind::Letter},
    Entry{SDL_SCANCODE_Y, 21, 'y', 'Y', Kind::Letter},
    Entry{SDL_SCANCODE_U, 22, 'u', 'U', Kind::Letter},
    Entry{SDL_SCANCODE_I, 23, 'i', 'I', Kind::Letter},
    Entry{SDL_SCANCODE_O, 24, 'o', 'O', Kind::Letter},
    Entry{SDL_SCANCODE_P, 25, 'p', 'P', Kind::Letter},
    Entry{SDL_SCANCODE_LEFTBRACKET, 26, '[', '{', Kind::Typed},
    Entry{SDL_SCANCODE_RIGHTBRACKET, 27, ']', '}', Kind::Typed},
    Entry{SDL_SCANCODE_RETURN, 28, 13, 13, Kind::Control},
    Entry{SDL_SCANCODE_KP_ENTER, 28, 13, 13, Kind::Control},
    Entry{SDL_SCANCODE_A, 30, 'a', 'A', Kind::Letter},
    Entry{SDL_SCANCODE_S, 31, 's', 'S', Kind::Letter},
    Entry{SDL_SCANCODE_D, 32, 'd', 'D', Kind::Letter},
    Entry{SDL_SCANCODE_F, 33, 'f', 'F', Kind::Letter},
    Entry{SDL_SCANCODE_G, 34, 'g', 'G', Kind::Letter},
    Entry{SDL_SCANCODE_H, 35, 'h', 'H', Kind::Letter},
    Entry{SDL_SCANCODE_J, 36, 'j', 'J', Kind::Letter},
    Entry{SDL_SCANCODE_K, 37, 'k', 'K', Kind::Letter},
    Entry{SDL_SCANCODE_L, 38, 'l', 'L', Kind::Letter},
    Entry{SDL_SCANCODE_SEMICOLON, 39, ';', ':', Kind::Typed},
    Entry{SDL_SCANCODE_APOSTROPHE, 40, '\'', '"', Kind::Typed},
    Entry{SDL_SCANCODE_GRAVE, 41, '`', '~', Kind::Typed},
    Entry{SDL_SCANCODE_BACKSLASH, 43, '\\', '|', Kind::Typed},
    Entry{SDL_SCANCODE_NONUSHASH, 43, '\\', '|', Kind::Typed},
    Entry{SDL_SCANCODE_Z, 44, 'z', 'Z', Kind::Letter},
    Entry{SDL_SCANCODE_X, 45, 'x', 'X', Kind::Letter},
    Entry{SDL_SCANCODE_C, 46, 'c', 'C', Kind::Letter},
    Entry{SDL_SCANCODE_V, 47, 'v', 'V', Kind::Letter},
    Entry{SDL_SCANCODE_B, 48, 'b', 'B', Kind::Letter},
    Entry{SDL_SCANCODE_N, 49, 'n', 'N', Kind::Letter},
    Entry{SDL_SCANCODE_M, 50, 'm', 'M', Kind::Letter},
    Entry{SDL_SCANCODE_COMMA, 51, ',', '<', Kind::Typed},
    Entry{SDL_SCANCODE_PERIOD, 52, '.', '>', Kind::Typed},
    Entry{SDL_SCANCODE_SLASH, 53, '/', '?', Kind::Typed},
    Entry{SDL_SCANCODE_KP_DIVIDE, 53, '/', '/', Kind::KeypadSign},
    Entry{SDL_SCANCODE_KP_MULTIPLY, 55, '*', '*', Kind::KeypadSign},
    Entry{SDL_SCANCODE_SPACE, 57, ' ', ' ', Kind::Typed},
    Entry{SDL_SCANCODE_F1, 59},
    Entry{SDL_SCANCODE_F2, 60},
    Entry{SDL_SCANCODE_F3, 61},
    Entry{SDL_SCANCODE_F4, 62},
    Entry{SDL_SCANCODE_F5, 63},
    Entry{SDL_SCANCODE_F6, 64},
    Entry{SDL_SCANCODE_F7, 65},
    Entry{SDL_SCANCODE_F8, 66},
    Entry{SDL_SCANCODE_F9, 67},
    Entry{SDL_SCANCODE_F10, 68},
    Entry{SDL_SCANCODE_KP_7, 71, '7', '7', Kind::KeypadDigit},
    Entry{SDL_SCANCODE_KP_8, 72, '8', '8', Kind::KeypadDigit},
    Entry{SDL_SCANCODE_KP_9, 73, '9', '9', Kind::KeypadDigit},
    Entry{SDL_SCANCODE_KP_MINUS, 74, '-', '-', Kind::KeypadSign},
    Entry{SDL_SCANCODE_KP_4, 75, '4', '4', Kind::KeypadDigit},
    Entry{SDL_SCANCODE_KP_5, 76, '5', '5', Kind::KeypadDigit},
    Entry{SDL_SCANCODE_KP_6, 77, '6', '6', Kind::KeypadDigit},
    Entry{SDL_SCANCODE_KP_PLUS, 78, '+', '+', Kind::KeypadSign},
    Entry{SDL_SCANCODE_KP_1, 79, '1', '1', Kind::KeypadDigit},
    Entry{SDL_SCANCODE_KP_2, 80, '2', '2', Kind::KeypadDigit},
    Entry{SDL_SCANCODE_KP_3, 81, '3', '3', Kind::KeypadDigit},
    Entry{SDL_SCANCODE_KP_0, 82, '0', '0', Kind::KeypadDigit},
    Entry{SDL_SCANCODE_KP_PERIOD, 83, '.', '.', Kind::KeypadDigit},
    Entry{SDL_SCANCODE_NONUSBACKSLASH, 86, '\\', '|', Kind::Typed},
    // F11 and F12 came with the enhanced keyboard; its BIOS reports them as 85h and 86h.
    Entry{SDL_SCANCODE_F11, 133},
    Entry{SDL_SCANCODE_F12, 134},
    // The grey cursor block reports what its keypad twins report without Num Lock.
    Entry{SDL_SCANCODE_HOME, 71},
    Entry{SDL_SCANCODE_UP, 72},
    Entry{SDL_SCANCODE_PAGEUP, 73},
    Entry{SDL_SCANCODE_LEFT, 75},
    Entry{SDL_SCANCODE_RIGHT, 77},
    Entry{SDL_SCANCODE_END, 79},
    Entry{SDL_SCANCODE_DOWN, 80},
    Entry{SDL_SCANCODE_PAGEDOWN, 81},
    Entry{SDL_SCANCODE_INSERT, 82},
    Entry{SDL_SCANCODE_DELETE, 83},
};

const Entry* Find(int sdl_scancode) {
  for (const Entry& entry : kEntries) {
    if (entry.sdl == sdl_scancode) return &entry;
  }
  return nullptr;
}

std::uint8_t Byte(char c) {
  return static_cast<std::uint8_t>(c);
}

// Ctrl turns letters and a few signs into control characters, as the BIOS does.
std::uint8_t WithCtrl(const Entry& entry) {
  switch (entry.kind) {
    case Kind::Letter:
      return static_cast<std::uint8_t>(entry.plain - 'a' + 1);
    case Kind::Control:
      if (entry.scan == 28) return 10;
      if (entry.scan == 14) return 127;
      return entry.scan == 1 ? 27 : 0;
    case Kind::Typed:
      if (entry.plain == '[' || entry.plain == '\\' || entry.plain == ']') {
        return static_cast<std::uint8_t>(entry.plain & 0x1F);
      }
      if (entry.plain == '-') return 31;
      return entry.plain == ' ' ? 32 : 0;
    default:
      return 0;
  }
}

std::uint8_t Character(const Entry& entry, KeyMods mods) {
  if (mods.alt) return 0;
  if (mods.ctrl) return WithCtrl(entry);
  switch (entry.kind) {
    case Kind::Letter:
      return Byte(mods.shift != mods.caps_lock ? entry.shifted : entry.plain);
    case Kind::Typed:
    case Kind::Control:
      return Byte(mods.shift ? entry.shifted : entry.plain);
    case Kind::KeypadDigit:
      return mods.num_lock != mods.shift ? Byte(entry.plain) : 0;
    case Kind::KeypadSign:
      return Byte(entry.plain);
    case Kind::Extended:
      break;
  }
  return 0;
}

}  // namespace

std::optional<PcKey> TranslateKey(int sdl_scancode, KeyMods mods) {
  const Entry* entry = Find(sdl_scancode);
  if (entry == nullptr) return std::nullopt;
  return PcKey{Character(*entry, mods), entry->scan};
}

bool TakesTypedText(int sdl_scancode, KeyMods mods) {
  const Entry* entry = Find(sdl_scancode);
  if (entry == nullptr || mods.ctrl || mods.alt) return false;
  switch (entry->kind) {
    case Kind::Typed:
    case Kind::Letter:
    case Kind::KeypadSign:
      return true;
    case Kind::KeypadDigit:
      // Whether Num Lock is on is best told by whether the system typed a digit: the lock
      // state we are told of can lag behind the keyboard's.
      return true;
    default:
      return false;
  }
}

bool IsFullscreenToggle(int sdl_scancode, KeyMods mods) {
  if (sdl_scancode == SDL_SCANCODE_F11) return true;
  const bool enter = sdl_scancode == SDL_SCANCODE_RETURN || sdl_scancode == SDL_SCANCODE_KP_ENTER;
  return enter && (mods.alt || mods.altgr);
}

void KeyPairing::key_down(int sdl_scancode, KeyMods mods, std::vector<PcKey>& out) {
  flush(out);
  settled_without_text_ = false;
  const auto key = TranslateKey(sdl_scancode, mods);
  if (!key) return;
  pending_ = Pending{*key, TakesTypedText(sdl_scancode, mods)};
  // A keypad key that types no digit is a cursor key, whatever the lock is said to be.
  if (pending_->takes_text && Find(sdl_scancode)->kind == Kind::KeypadDigit) {
    pending_->key.ascii = 0;
  }
}

void KeyPairing::text(std::string_view utf8, std::vector<PcKey>& out) {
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

void KeyPairing::flush(std::vector<PcKey>& out) {
  if (!pending_) return;
  settled_without_text_ = pending_->takes_text;
  out.push_back(pending_->key);
  pending_.reset();
}

}  // namespace velt
