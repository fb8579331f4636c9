// SPDX-License-Identifier: MIT
#include "platform/keys/key_table.h"

#include <algorithm>
#include <array>

namespace velt {
namespace {

using Kind = KeyKind;

// One physical key. A row that gives only usage, code and scan gets character 0 and the kind
// Extended from the defaults, which is how the function and cursor keys are written.
struct Entry {
  // Unique in the table, and never 0, so UsageForCode can return 0 for a key that is not there.
  int usage = 0;
  std::string_view code;
  // Not unique: both Enter keys have 28, and Home shares 71 with Numpad7. Only together with the
  // character does it tell such keys apart, and the two Enters not even then.
  std::uint8_t scan = 0;
  char plain = 0;
  // The character with Shift. For Tab it is 0, so Shift+Tab reports character 0 with scan code 15.
  char shifted = 0;
  Kind kind = Kind::Extended;
};

// clang-format off
constexpr std::array kEntries = {
    Entry{41, "Escape", 1, 27, 27, Kind::Control},
    Entry{30, "Digit1", 2, '1', '!', Kind::Typed},
    Entry{31, "Digit2", 3, '2', '@', Kind::Typed},
    Entry{32, "Digit3", 4, '3', '#', Kind::Typed},
    Entry{33, "Digit4", 5, '4', '$', Kind::Typed},
    Entry{34, "Digit5", 6, '5', '%', Kind::Typed},
    Entry{35, "Digit6", 7, '6', '^', Kind::Typed},
    Entry{36, "Digit7", 8, '7', '&', Kind::Typed},
    Entry{37, "Digit8", 9, '8', '*', Kind::Typed},
    Entry{38, "Digit9", 10, '9', '(', Kind::Typed},
    Entry{39, "Digit0", 11, '0', ')', Kind::Typed},
    Entry{45, "Minus", 12, '-', '_', Kind::Typed},
    Entry{46, "Equal", 13, '=', '+', Kind::Typed},
    Entry{42, "Backspace", 14, 8, 8, Kind::Control},
    Entry{43, "Tab", 15, 9, 0, Kind::Control},
    Entry{20, "KeyQ", 16, 'q', 'Q', Kind::Letter},
    Entry{26, "KeyW", 17, 'w', 'W', Kind::Letter},
    Entry{8, "KeyE", 18, 'e', 'E', Kind::Letter},
    Entry{21, "KeyR", 19, 'r', 'R', Kind::Letter},
    Entry{23, "KeyT", 20, 't', 'T', Kind::Letter},
    Entry{28, "KeyY", 21, 'y', 'Y', Kind::Letter},
    Entry{24, "KeyU", 22, 'u', 'U', Kind::Letter},
    Entry{12, "KeyI", 23, 'i', 'I', Kind::Letter},
    Entry{18, "KeyO", 24, 'o', 'O', Kind::Letter},
    Entry{19, "KeyP", 25, 'p', 'P', Kind::Letter},
    Entry{47, "BracketLeft", 26, '[', '{', Kind::Typed},
    Entry{48, "BracketRight", 27, ']', '}', Kind::Typed},
    Entry{40, "Enter", 28, 13, 13, Kind::Control},
    Entry{88, "NumpadEnter", 28, 13, 13, Kind::Control},
    Entry{4, "KeyA", 30, 'a', 'A', Kind::Letter},
    Entry{22, "KeyS", 31, 's', 'S', Kind::Letter},
    Entry{7, "KeyD", 32, 'd', 'D', Kind::Letter},
    Entry{9, "KeyF", 33, 'f', 'F', Kind::Letter},
    Entry{10, "KeyG", 34, 'g', 'G', Kind::Letter},
    Entry{11, "KeyH", 35, 'h', 'H', Kind::Letter},
    Entry{13, "KeyJ", 36, 'j', 'J', Kind::Letter},
    Entry{14, "KeyK", 37, 'k', 'K', Kind::Letter},
    Entry{15, "KeyL", 38, 'l', 'L', Kind::Letter},
    Entry{51, "Semicolon", 39, ';', ':', Kind::Typed},
    Entry{52, "Quote", 40, '\'', '"', Kind::Typed},
    Entry{53, "Backquote", 41, '`', '~', Kind::Typed},
    Entry{49, "Backslash", 43, '\\', '|', Kind::Typed},
    Entry{50, "IntlHash", 43, '\\', '|', Kind::Typed},
    Entry{29, "KeyZ", 44, 'z', 'Z', Kind::Letter},
    Entry{27, "KeyX", 45, 'x', 'X', Kind::Letter},
    Entry{6, "KeyC", 46, 'c', 'C', Kind::Letter},
    Entry{25, "KeyV", 47, 'v', 'V', Kind::Letter},
    Entry{5, "KeyB", 48, 'b', 'B', Kind::Letter},
    Entry{17, "KeyN", 49, 'n', 'N', Kind::Letter},
    Entry{16, "KeyM", 50, 'm', 'M', Kind::Letter},
    Entry{54, "Comma", 51, ',', '<', Kind::Typed},
    Entry{55, "Period", 52, '.', '>', Kind::Typed},
    Entry{56, "Slash", 53, '/', '?', Kind::Typed},
    Entry{84, "NumpadDivide", 53, '/', '/', Kind::KeypadSign},
    Entry{85, "NumpadMultiply", 55, '*', '*', Kind::KeypadSign},
    Entry{44, "Space", 57, ' ', ' ', Kind::Typed},
    Entry{58, "F1", 59},
    Entry{59, "F2", 60},
    Entry{60, "F3", 61},
    Entry{61, "F4", 62},
    Entry{62, "F5", 63},
    Entry{63, "F6", 64},
    Entry{64, "F7", 65},
    Entry{65, "F8", 66},
    Entry{66, "F9", 67},
    Entry{67, "F10", 68},
    Entry{95, "Numpad7", 71, '7', '7', Kind::KeypadDigit},
    Entry{96, "Numpad8", 72, '8', '8', Kind::KeypadDigit},
    Entry{97, "Numpad9", 73, '9', '9', Kind::KeypadDigit},
    Entry{86, "NumpadSubtract", 74, '-', '-', Kind::KeypadSign},
    Entry{92, "Numpad4", 75, '4', '4', Kind::KeypadDigit},
    Entry{93, "Numpad5", 76, '5', '5', Kind::KeypadDigit},
    Entry{94, "Numpad6", 77, '6', '6', Kind::KeypadDigit},
    Entry{87, "NumpadAdd", 78, '+', '+', Kind::KeypadSign},
    Entry{89, "Numpad1", 79, '1', '1', Kind::KeypadDigit},
    Entry{90, "Numpad2", 80, '2', '2', Kind::KeypadDigit},
    Entry{91, "Numpad3", 81, '3', '3', Kind::KeypadDigit},
    Entry{98, "Numpad0", 82, '0', '0', Kind::KeypadDigit},
    Entry{99, "NumpadDecimal", 83, '.', '.', Kind::KeypadDigit},
    Entry{100, "IntlBackslash", 86, '\\', '|', Kind::Typed},
    // F11 and F12 came with the enhanced keyboard; its BIOS reports them as 85h and 86h.
    Entry{68, "F11", 133},
    Entry{69, "F12", 134},
    // The grey cursor block reports what its keypad twins report without Num Lock.
    Entry{74, "Home", 71},
    Entry{82, "ArrowUp", 72},
    Entry{75, "PageUp", 73},
    Entry{80, "ArrowLeft", 75},
    Entry{79, "ArrowRight", 77},
    Entry{77, "End", 79},
    Entry{81, "ArrowDown", 80},
    Entry{78, "PageDown", 81},
    Entry{73, "Insert", 82},
    Entry{76, "Delete", 83},
};
// clang-format on

// The words a script names keys by, with the keys they name. Letters, digits and signs a script
// names by the character itself.
struct Word {
  // Matched exactly, so a name in upper case is not found.
  std::string_view name;
  // Must equal the code of an entry in kEntries; the static_assert below holds the table to that.
  std::string_view code;
};

// clang-format off
constexpr std::array kWords = {
    Word{"up", "ArrowUp"},        Word{"down", "ArrowDown"},     Word{"left", "ArrowLeft"},
    Word{"right", "ArrowRight"},  Word{"home", "Home"},          Word{"end", "End"},
    Word{"pgup", "PageUp"},       Word{"pgdn", "PageDown"},      Word{"ins", "Insert"},
    Word{"del", "Delete"},        Word{"space", "Space"},        Word{"enter", "Enter"},
    Word{"esc", "Escape"},        Word{"tab", "Tab"},            Word{"backspace", "Backspace"},
    Word{"kp+", "NumpadAdd"},     Word{"kp-", "NumpadSubtract"}, Word{"kp*", "NumpadMultiply"},
    Word{"kp0", "Numpad0"},       Word{"kp1", "Numpad1"},        Word{"kp2", "Numpad2"},
    Word{"kp3", "Numpad3"},       Word{"kp4", "Numpad4"},        Word{"kp5", "Numpad5"},
    Word{"kp6", "Numpad6"},       Word{"kp7", "Numpad7"},        Word{"kp8", "Numpad8"},
    Word{"kp9", "Numpad9"},       Word{"f1", "F1"},              Word{"f2", "F2"},
    Word{"f3", "F3"},             Word{"f4", "F4"},              Word{"f5", "F5"},
    Word{"f6", "F6"},             Word{"f7", "F7"},              Word{"f8", "F8"},
    Word{"f9", "F9"},             Word{"f10", "F10"},            Word{"f11", "F11"},
    Word{"f12", "F12"},
};
// clang-format on

constexpr const Entry* Find(int usage) {
  // A plain walk through the table. The pointer it returns stays valid for the whole run, since
  // the table is a constant.
  for (const Entry& entry : kEntries) {
    if (entry.usage == usage) return &entry;
  }
  return nullptr;
}

// Must stay constexpr, because the static_assert below calls it while compiling. The comparison is
// exact, upper and lower case included.
constexpr const Entry* FindCode(std::string_view code) {
  for (const Entry& entry : kEntries) {
    if (entry.code == code) return &entry;
  }
  return nullptr;
}

// KeyOf dereferences the result of FindCode without a test and relies on this check: a word with a
// misspelt code stops the build instead of giving a null pointer at run time.
static_assert(std::all_of(kWords.begin(), kWords.end(),
                          [](const Word& word) { return FindCode(word.code) != nullptr; }),
              "every word names a key of the table");

// Plain char may be signed, so characters go through this before they are compared with or stored
// as bytes.
std::uint8_t Byte(char c) {
  return static_cast<std::uint8_t>(c);
}

// Ctrl turns letters and a few signs into control characters, as the BIOS does.
std::uint8_t WithCtrl(const Entry& entry) {
  switch (entry.kind) {
    case Kind::Letter:
      // The unshifted letter is used, so Shift and Caps Lock make no difference here: c gives 3
      // and z gives 26.
      return static_cast<std::uint8_t>(entry.plain - 'a' + 1);
    case Kind::Control:
      // The scan code stands for the key here: 28 covers Enter on both the main block and the
      // keypad, 14 is Backspace. Of the other two control keys Esc keeps its 27 and Tab gives 0.
      if (entry.scan == 28) return 10;
      if (entry.scan == 14) return 127;
      return entry.scan == 1 ? 27 : 0;
    case Kind::Typed:
      // Keeping the low five bits turns [ (5Bh) into 27, the backslash (5Ch) into 28 and ] (5Dh)
      // into 29. Testing the character rather than the key takes in all three keys that type a
      // backslash.
      if (entry.plain == '[' || entry.plain == '\\' || entry.plain == ']') {
        return static_cast<std::uint8_t>(entry.plain & 0x1F);
      }
      // Minus needs a case of its own, since its low five bits would give 13, the code of Enter.
      if (entry.plain == '-') return 31;
      return entry.plain == ' ' ? 32 : 0;
    default:
      return 0;
  }
}

// Modifiers are tried in a fixed order: Alt wins over Ctrl, and Ctrl over Shift and the locks.
// Ctrl+Alt+A therefore gives 0, not 1. The right Alt is not looked at, so it changes nothing.
std::uint8_t Character(const Entry& entry, KeyMods mods) {
  if (mods.alt) return 0;
  if (mods.ctrl) return WithCtrl(entry);
  switch (entry.kind) {
    case Kind::Letter:
      // Shift and Caps Lock cancel each other: with both on, the A key types a small a.
      return Byte(mods.shift != mods.caps_lock ? entry.shifted : entry.plain);
    case Kind::Typed:
    case Kind::Control:
      // Caps Lock is left out on purpose of the rule for these kinds: with it on, the 1 key still
      // types 1, and only Shift gives the exclamation mark.
      return Byte(mods.shift ? entry.shifted : entry.plain);
    case Kind::KeypadDigit:
      // Shift reverses Num Lock for as long as it is held. Numpad7 gives the character 7 when just
      // one of them is on, and otherwise 0 with scan code 71, the same as Home.
      return mods.num_lock != mods.shift ? Byte(entry.plain) : 0;
    case Kind::KeypadSign:
      return Byte(entry.plain);
    case Kind::Extended:
      break;
  }
  return 0;
}

// A named key reports what it does with Num Lock on and nothing held.
Key KeyOf(const Word& word) {
  // Never null, by the static_assert on kWords.
  const Entry& entry = *FindCode(word.code);
  // Num Lock matters only to the keypad digits. It keeps kp7 (character 7, scan 71) apart from
  // home (character 0, scan 71), so each can be named again from its key.
  return Key{Character(entry, {.num_lock = true}), entry.scan};
}

}  // namespace

// No value means the key is not in the table; character 0 with a scan code is a real key, such as
// an arrow. Usage 4 with Shift gives A and scan code 30.
std::optional<Key> TranslateKey(int usage, KeyMods mods) {
  const Entry* entry = Find(usage);
  if (entry == nullptr) return std::nullopt;
  return Key{Character(*entry, mods), entry->scan};
}

std::optional<KeyKind> KindOfKey(int usage) {
  const Entry* entry = Find(usage);
  if (entry == nullptr) return std::nullopt;
  return entry->kind;
}

int UsageForCode(std::string_view code) {
  const Entry* entry = FindCode(code);
  return entry == nullptr ? 0 : entry->usage;
}

// The view points at a string literal of the table, so the caller may keep it.
std::string_view CodeForUsage(int usage) {
  const Entry* entry = Find(usage);
  return entry == nullptr ? std::string_view() : entry->code;
}

std::uint8_t ScanForCharacter(std::uint8_t ascii) {
  for (const Entry& entry : kEntries) {
    // Keypad and control keys are passed over. Thus the asterisk gives 9, the 8 key with Shift,
    // and not the keypad's 55, and code 13 gives 0.
    const bool types = entry.kind == Kind::Typed || entry.kind == Kind::Letter;
    // The first row that fits wins, so a backslash gives 43 and not the 86 of IntlBackslash.
    if (types && (Byte(entry.plain) == ascii || Byte(entry.shifted) == ascii)) return entry.scan;
  }
  return 0;
}

// Only the words of kWords are known here; a key named by its own character, such as a, gives no
// value.
std::optional<Key> KeyForName(std::string_view name) {
  for (const Word& word : kWords) {
    if (word.name == name) return KeyOf(word);
  }
  return std::nullopt;
}

std::string_view NameForKey(Key key) {
  for (const Word& word : kWords) {
    // Each word is turned into its key anew, so both directions follow the same rules. A key is
    // named by what it reports, not by where it sits: NumpadEnter comes back as enter.
    if (KeyOf(word) == key) return word.name;
  }
  return {};
}

}  // namespace velt
