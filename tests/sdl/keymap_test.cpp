// SPDX-License-Identifier: MIT
// SDL scancodes are the USB HID usage numbers; the tests spell them as numbers so that the
// table is checked against the standard rather than against itself.

#include "platform/sdl/keymap.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace velt {
namespace {

// Checks key translation in two layers. TranslateKey turns one scancode and its modifiers into a
// character and a scan code, or into nothing. KeyPairing is fed presses and typed text as separate
// events and joins them into single keys, appended to a vector; a press still waiting for its text
// is settled by flush(), so the tests end by flushing before they compare.
constexpr int kA = 4, kC = 6, kH = 11, kZ = 29, k2 = 31, kReturn = 40, kEscape = 41;
constexpr int kBackspace = 42, kTab = 43, kSpace = 44, kMinus = 45, kEquals = 46;
constexpr int kF1 = 58, kF11 = 68, kF12 = 69, kRight = 79, kLeft = 80, kDown = 81, kUp = 82;
constexpr int kKpMinus = 86, kKpPlus = 87, kKpEnter = 88, kKp2 = 90, kKp4 = 92, kKp6 = 94;
constexpr int kKp8 = 96, kLCtrl = 224, kLShift = 225, kCapsLock = 57, kNumLock = 83;

constexpr KeyMods kPlain{};
constexpr KeyMods kShift{.shift = true};
constexpr KeyMods kCaps{.caps_lock = true};
constexpr KeyMods kNum{.num_lock = true};

struct Case {
  int scancode;
  KeyMods mods;
  int ascii;
  int scan;
};

TEST(TranslateKey, ReportsWhatTheBiosWould) {
  // Keys without a character report ascii 0 and are told apart by scan alone. Shift undoes a lock:
  // with Caps Lock it gives 'a' again, and with Num Lock keypad 8 goes from '8' back to 0, 72.
  // Ctrl+C gives 3, C being the third letter, and Alt+H drops the character but keeps scan 35.
  const Case cases[] = {
      {kUp, kPlain, 0, 72},
      {kLeft, kPlain, 0, 75},
      {kRight, kPlain, 0, 77},
      {kDown, kPlain, 0, 80},
      {kReturn, kPlain, 13, 28},
      {kKpEnter, kPlain, 13, 28},
      {kEscape, kPlain, 27, 1},
      {kSpace, kPlain, 32, 57},
      {kBackspace, kPlain, 8, 14},
      {kTab, kPlain, 9, 15},
      {kEquals, kShift, 43, 13},
      {kEquals, kPlain, 61, 13},
      {kKpPlus, kPlain, 43, 78},
      {kKpMinus, kPlain, 45, 74},
      {kMinus, kPlain, 45, 12},
      {kKp8, kNum, '8', 72},
      {kKp8, kPlain, 0, 72},
      {kKp4, kPlain, 0, 75},
      {kKp6, kNum, '6', 77},
      {kKp2, kPlain, 0, 80},
      {kKp8, {.shift = true, .num_lock = true}, 0, 72},
      {kA, kPlain, 'a', 30},
      {kA, kShift, 'A', 30},
      {kA, kCaps, 'A', 30},
      {kA, {.shift = true, .caps_lock = true}, 'a', 30},
      {kH, kPlain, 'h', 35},
      {kZ, kPlain, 'z', 44},
      {k2, kShift, '@', 3},
      {kC, {.ctrl = true}, 3, 46},
      {kH, {.alt = true}, 0, 35},
      {kF1, kPlain, 0, 59},
      {kF12, kPlain, 0, 134},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scancode " << c.scancode);
    const auto key = TranslateKey(c.scancode, c.mods);
    // Must be an ASSERT: the lines below dereference the optional.
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->ascii, c.ascii);
    EXPECT_EQ(key->scan, c.scan);
  }
}

TEST(TranslateKey, ModifiersAndLocksPutNothingInTheBuffer) {
  // 0 and 300 are no modifiers; they check that a scancode without a translation also gives
  // nothing.
  for (const int scancode : {kLShift, kLCtrl, kCapsLock, kNumLock, 0, 300}) {
    EXPECT_FALSE(TranslateKey(scancode, kPlain).has_value()) << scancode;
  }
}

class KeyPairingTest : public testing::Test {
 protected:
  void down(int scancode, KeyMods mods = {}) { pairing.key_down(scancode, mods, keys); }
  void text(const char* utf8) { pairing.text(utf8, keys); }
  // Returns all keys since the test began, including those from earlier flushes, because `keys` is
  // never emptied.
  std::vector<Key> settle() {
    pairing.flush(keys);
    return keys;
  }

  KeyPairing pairing;
  std::vector<Key> keys;
};

TEST_F(KeyPairingTest, TheTypedCharacterGoesWithThePhysicalKey) {
  down(kZ);  // the key a German layout labels Y
  text("y");
  // The character comes from the text and the scan code from the key pressed: 'y' with 44, the
  // scan of Z.
  EXPECT_EQ(settle(), (std::vector<Key>{{'y', 44}}));
}

TEST_F(KeyPairingTest, ShiftedPlusIsOneKey) {
  down(kLShift, kShift);
  down(kEquals, kShift);
  text("+");
  // Shift alone adds nothing, and the text joins the pending press, which already translates to
  // '+', instead of adding a second one.
  EXPECT_EQ(settle(), (std::vector<Key>{{'+', 13}}));
}

TEST_F(KeyPairingTest, KeysWithoutTextKeepTheirOrder) {
  down(kUp);
  down(kReturn);
  down(kEscape);
  EXPECT_EQ(settle(), (std::vector<Key>{{0, 72}, {13, 28}, {27, 1}}));
}

TEST_F(KeyPairingTest, KeypadDigitTakesItsText) {
  down(kKp8, kNum);
  text("8");
  EXPECT_EQ(settle(), (std::vector<Key>{{'8', 72}}));
}

TEST_F(KeyPairingTest, AKeypadDigitWithoutTextIsACursorKeyWhateverTheLockIsSaidToBe) {
  down(kKp4, kNum);
  down(kKp6);
  text("6");
  // Text decides, not the lock: 4 with Num Lock set but no text is a cursor key, and 6 without the
  // lock but with text is a digit.
  EXPECT_EQ(settle(), (std::vector<Key>{{0, 75}, {'6', 77}}));
}

TEST_F(KeyPairingTest, AltSwallowsTheTextTheSystemMadeOfIt) {
  down(kH, {.alt = true});
  text("h");
  EXPECT_EQ(settle(), (std::vector<Key>{{0, 35}}));
}

TEST_F(KeyPairingTest, TextWithoutAKeyFindsItsKey) {
  text("x");
  // With no press pending, the scan code is looked up from the character.
  EXPECT_EQ(settle(), (std::vector<Key>{{'x', 45}}));
}

TEST_F(KeyPairingTest, ACharacterOutsideAsciiStillReportsItsKey) {
  down(k2);
  text("\xC3\xA9");  // é
  // The two UTF-8 bytes must not come through as characters, so ascii is 0 while scan 3 stays.
  EXPECT_EQ(settle(), (std::vector<Key>{{0, 3}}));
}

TEST_F(KeyPairingTest, TextThatComesAfterItsKeyWasSettledIsNotTypedTwice) {
  down(kA);
  pairing.flush(keys);  // the input method took its time
  // The press was already settled as 'a', so this late text has to be dropped. H then settles
  // without text, and the "z" that follows must still go to its own key, not be taken for H's late
  // text.
  text("a");
  down(kH);
  pairing.flush(keys);
  down(kZ);
  text("z");
  EXPECT_EQ(settle(), (std::vector<Key>{{'a', 30}, {'h', 35}, {'z', 44}}));
}

TEST_F(KeyPairingTest, AKeyIsReportedOnce) {
  down(kA);
  text("a");
  down(kA);
  // The second press has no text and falls back on its translation, so two presses give two keys.
  EXPECT_EQ(settle(), (std::vector<Key>{{'a', 30}, {'a', 30}}));
}

}  // namespace
}  // namespace velt
