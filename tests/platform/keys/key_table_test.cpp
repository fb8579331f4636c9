// SPDX-License-Identifier: MIT
// The browser names keys by where they sit (KeyboardEvent.code); the names must land on the same
// keys as the USB usages the desktop gets, whatever the player's layout types on them. Which key
// types a character and which key a script's word names are read from the same table, and must
// stay what recordings and traces hold.

#include "platform/keys/key_table.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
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

TEST(UsLayout, CharactersFindTheKeyThatTypesThem) {
  EXPECT_EQ(ScanForCharacter('y'), 21);
  EXPECT_EQ(ScanForCharacter('Q'), 16);
  EXPECT_EQ(ScanForCharacter('m'), 50);
  EXPECT_EQ(ScanForCharacter('+'), 13);
  EXPECT_EQ(ScanForCharacter('-'), 12);
  EXPECT_EQ(ScanForCharacter('~'), 41);
  EXPECT_EQ(ScanForCharacter(' '), 57);
  EXPECT_EQ(ScanForCharacter(1), 0);
  EXPECT_EQ(ScanForCharacter(0xE9), 0);
}

TEST(UsLayout, EveryCharacterComesFromItsRowOfKeys) {
  // Each row of a US keyboard from its first scan code on, alone and with Shift; the backslash
  // key is the one beside Enter (43), not the extra one some keyboards have by Shift (86).
  const struct {
    std::uint8_t first_scan;
    std::string_view plain, shifted;
  } rows[] = {
      {2, "1234567890-=", "!@#$%^&*()_+"},
      {16, "qwertyuiop[]", "QWERTYUIOP{}"},
      {30, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
      {43, "\\zxcvbnm,./", "|ZXCVBNM<>?"},
      {57, " ", " "},
  };
  std::array<std::uint8_t, 256> expected{};  // no key types the rest: controls, 127 and up
  for (const auto& row : rows) {
    for (std::size_t i = 0; i < row.plain.size(); ++i) {
      const auto scan = static_cast<std::uint8_t>(row.first_scan + i);
      expected[static_cast<std::uint8_t>(row.plain[i])] = scan;
      expected[static_cast<std::uint8_t>(row.shifted[i])] = scan;
    }
  }
  for (int c = 0; c < 256; ++c) {
    EXPECT_EQ(ScanForCharacter(static_cast<std::uint8_t>(c)), expected[c]) << "character " << c;
  }
}

TEST(KeyWords, NameTheKeysScriptsAndRecordingsHold) {
  // The keypad's digits as with Num Lock on: the digit with the cursor key's scan code.
  const struct {
    std::string_view name;
    Key key;
  } cases[] = {
      {"up", {0, 72}},    {"down", {0, 80}},  {"left", {0, 75}},      {"right", {0, 77}},
      {"home", {0, 71}},  {"end", {0, 79}},   {"pgup", {0, 73}},      {"pgdn", {0, 81}},
      {"ins", {0, 82}},   {"del", {0, 83}},   {"space", {32, 57}},    {"enter", {13, 28}},
      {"esc", {27, 1}},   {"tab", {9, 15}},   {"backspace", {8, 14}}, {"kp+", {43, 78}},
      {"kp-", {45, 74}},  {"kp*", {42, 55}},  {"kp0", {'0', 82}},     {"kp1", {'1', 79}},
      {"kp2", {'2', 80}}, {"kp3", {'3', 81}}, {"kp4", {'4', 75}},     {"kp5", {'5', 76}},
      {"kp6", {'6', 77}}, {"kp7", {'7', 71}}, {"kp8", {'8', 72}},     {"kp9", {'9', 73}},
      {"f1", {0, 59}},    {"f2", {0, 60}},    {"f3", {0, 61}},        {"f4", {0, 62}},
      {"f5", {0, 63}},    {"f6", {0, 64}},    {"f7", {0, 65}},        {"f8", {0, 66}},
      {"f9", {0, 67}},    {"f10", {0, 68}},   {"f11", {0, 133}},      {"f12", {0, 134}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeyForName(c.name), c.key) << c.name;
    EXPECT_EQ(NameForKey(c.key), c.name) << c.name;
  }
  // Characters are named by themselves, and words no key has name nothing.
  for (const std::string_view word : {"h", "+", "kp/", "kp.", "return", "UP", ""}) {
    EXPECT_FALSE(KeyForName(word)) << word;
  }
  for (const Key key : {Key{'h', 35}, Key{'+', 13}, Key{0, 28}, Key{13, 0}, Key{0, 0}}) {
    EXPECT_EQ(NameForKey(key), "") << int{key.ascii} << " " << int{key.scan};
  }
}

}  // namespace
}  // namespace velt
