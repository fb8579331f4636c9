// The browser names keys by where they sit (KeyboardEvent.code); the names must land on the same
// keys as the USB usages the desktop gets, whatever the player's layout types on them.

#include "platform/keys/key_table.h"

#include <gtest/gtest.h>

#include <string_view>

namespace velt {
namespace {

TEST(KeyCodes, NameTheSameKeysAsTheirUsages) {
  const struct {
    std::string_view code;
    int usage;
  } cases[] = {
      {"KeyA", 4},
      {"KeyZ", 29},
      {"Digit1", 30},
      {"Digit0", 39},
      {"Enter", 40},
      {"Escape", 41},
      {"Space", 44},
      {"Equal", 46},
      {"F1", 58},
      {"F11", 68},
      {"ArrowRight", 79},
      {"ArrowUp", 82},
      {"NumpadAdd", 87},
      {"NumpadEnter", 88},
      {"Numpad8", 96},
      {"IntlBackslash", 100},
      {"MetaLeft", 0},
      {"ShiftLeft", 0},
      {"", 0},
      {"keya", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UsageForCode(c.code), c.usage) << c.code;
    if (c.usage != 0) {
      EXPECT_EQ(CodeForUsage(c.usage), c.code);
    }
  }
  EXPECT_EQ(CodeForUsage(225), "");  // Shift: the BIOS buffer never sees it
}

TEST(KeyCodes, GiveTheUsKeyWhateverTheLayout) {
  // On a French keyboard the key that types 'a' sits where a US keyboard has Q.
  EXPECT_EQ(TranslateKey(UsageForCode("KeyQ"), {}), (Key{'q', 16}));
  EXPECT_EQ(TranslateKey(UsageForCode("Equal"), {.shift = true}), (Key{'+', 13}));
  EXPECT_EQ(TranslateKey(UsageForCode("NumpadSubtract"), {}), (Key{'-', 74}));
  EXPECT_EQ(TranslateKey(UsageForCode("ArrowLeft"), {}), (Key{0, 75}));
  EXPECT_FALSE(TranslateKey(UsageForCode("MetaLeft"), {}));
}

}  // namespace
}  // namespace velt
