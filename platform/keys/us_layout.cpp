// Which key of a US keyboard types which character: the hosts turn typed text into what the BIOS
// would report for it.

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/devices/keyboard.h"

namespace velt {
namespace {

// The keys that type a sign or a digit: scan code, the character alone and with Shift.
struct KeyCap {
  std::uint8_t scan;
  char plain;
  char shifted;
};

constexpr std::array kSymbolKeys = {
    KeyCap{2, '1', '!'},  KeyCap{3, '2', '@'},   KeyCap{4, '3', '#'},  KeyCap{5, '4', '$'},
    KeyCap{6, '5', '%'},  KeyCap{7, '6', '^'},   KeyCap{8, '7', '&'},  KeyCap{9, '8', '*'},
    KeyCap{10, '9', '('}, KeyCap{11, '0', ')'},  KeyCap{12, '-', '_'}, KeyCap{13, '=', '+'},
    KeyCap{26, '[', '{'}, KeyCap{27, ']', '}'},  KeyCap{39, ';', ':'}, KeyCap{40, '\'', '"'},
    KeyCap{41, '`', '~'}, KeyCap{43, '\\', '|'}, KeyCap{51, ',', '<'}, KeyCap{52, '.', '>'},
    KeyCap{53, '/', '?'}, KeyCap{57, ' ', ' '},
};

// The letter rows start at these scan codes.
struct LetterRow {
  std::string_view letters;
  std::uint8_t first_scan;
};
constexpr std::array kLetterRows = {LetterRow{"qwertyuiop", 16}, LetterRow{"asdfghjkl", 30},
                                    LetterRow{"zxcvbnm", 44}};

}  // namespace

std::uint8_t ScanForCharacter(std::uint8_t ascii) {
  const char lower = static_cast<char>(ascii >= 'A' && ascii <= 'Z' ? ascii + 32 : ascii);
  for (const LetterRow& row : kLetterRows) {
    if (const auto at = row.letters.find(lower); at != std::string_view::npos) {
      return static_cast<std::uint8_t>(row.first_scan + at);
    }
  }
  for (const KeyCap& cap : kSymbolKeys) {
    if (ascii == static_cast<std::uint8_t>(cap.plain) ||
        ascii == static_cast<std::uint8_t>(cap.shifted)) {
      return cap.scan;
    }
  }
  return 0;
}

}  // namespace velt
