// SPDX-License-Identifier: MIT
// The keyboard buffer, the input wait, the choice keys and the mouse driver.
#include <gtest/gtest.h>

#include "platform/fake_host.h"
#include "platform/pc.h"

namespace velt {
namespace {

using testing::FakeHost;

// Drives the keyboard and mouse of a Pc through a scripted FakeHost. Input arrives in two ways:
// pushed straight into the devices before a call, or queued on the host, which hands it over when
// PollInput has to wait. Poll gathers the four results of PollInput, and wait_input_calls shows
// whether the host was asked at all. Key presses and button presses are kept apart, so taking or
// flushing one leaves the other in place.
class Input : public ::testing::Test {
 protected:
  // The fields start at -1, which none of the tests expects back, so a result PollInput failed to
  // set would show.
  struct Polled {
    std::int16_t ascii = -1, scan = -1, left = -1, right = -1;
  };
  Polled Poll(std::int16_t mouse_on) {
    Polled p;
    pc.keyboard.PollInput(mouse_on, p.ascii, p.scan, p.left, p.right);
    return p;
  }
  void Type(std::uint8_t ascii, std::uint8_t scan) { pc.keyboard.push({ascii, scan}); }

  // Declared before pc, which is constructed from it: members are built in this order and
  // destroyed in reverse, so the host outlives the Pc.
  FakeHost host;
  Pc pc{host};
};

TEST_F(Input, WaitingKeyComesFirstWithNoPresses) {
  pc.mouse.MouseReset();
  pc.mouse.host_press(0);
  Type(0, 72);  // Up
  const Polled p = Poll(2);
  EXPECT_EQ(p.ascii, 0);
  EXPECT_EQ(p.scan, 72);
  EXPECT_EQ(p.left, 0);
  EXPECT_EQ(p.right, 0);
  // With a key already in the buffer, PollInput returns without asking the host for input.
  EXPECT_EQ(host.wait_input_calls, 0);
  const Polled click = Poll(2);  // the press was kept for the next wait
  EXPECT_EQ(click.ascii, 0);
  EXPECT_EQ(click.scan, 0);
  EXPECT_EQ(click.left, 1);
  EXPECT_EQ(click.right, 0);
}

TEST_F(Input, PressesAreCountedSinceTheLastQueryAndReadTogether) {
  pc.mouse.MouseReset();
  // All three presses arrive in one wait, so a single poll must report both buttons with their
  // full counts.
  host.QueueInput([](InputSink& s) {
    s.press(0);
    s.press(1);
    s.press(0);
  });
  const Polled p = Poll(2);
  EXPECT_EQ(p.left, 2);
  EXPECT_EQ(p.right, 1);
  // PollInput has already taken the counts, and reading them resets them to zero.
  EXPECT_EQ(pc.mouse.ReadPresses(0), 0);
  EXPECT_EQ(pc.mouse.ReadPresses(1), 0);
}

TEST_F(Input, WithoutTheMouseClicksAreIgnoredAndTheWaitGoesOn) {
  pc.mouse.MouseReset();
  host.QueueInput([](InputSink& s) { s.press(0); });
  host.QueueKey(13, 28);
  const Polled p = Poll(0);
  EXPECT_EQ(p.ascii, 13);
  EXPECT_EQ(p.scan, 28);
  // The first wait brings only the click, which does not end the poll while the mouse is off. The
  // second brings the key.
  EXPECT_EQ(host.wait_input_calls, 2);
}

TEST_F(Input, FlushKeyboardForgetsKeysButNotPresses) {
  pc.mouse.MouseReset();
  Type('a', 30);
  Type('b', 48);
  pc.mouse.host_press(1);
  pc.keyboard.FlushKeyboard();
  // The second call finds the buffer empty and must simply return.
  pc.keyboard.FlushKeyboard();
  EXPECT_FALSE(pc.keyboard.KeyWaiting());
  EXPECT_EQ(Poll(2).right, 1);
  host.QueueKey('+', 78);
  const Polled key = Poll(2);
  EXPECT_EQ(key.ascii, '+');
  EXPECT_EQ(key.scan, 78);
}

TEST_F(Input, BufferHoldsFifteenKeysAndDropsTheRest) {
  for (int i = 0; i < 20; ++i) Type(static_cast<std::uint8_t>('a' + i), 0);
  std::string got;
  while (pc.keyboard.KeyWaiting()) got += static_cast<char>(pc.keyboard.ReadKey().ascii);
  // Of the 20 keys 'a' to 't' the first 15 stay, up to 'o'. A full buffer refuses new keys and
  // does not overwrite old ones.
  EXPECT_EQ(got, "abcdefghijklmno");
}

TEST_F(Input, GetChoiceKeyAcceptsOnlyItsSetInUpperCase) {
  struct Case {
    const char* set;
    std::vector<Key> keys;
    const char* result;
  };
  // Keys that do not fit are read and thrown away until one does. In the first case 'x' and the
  // extended key with ascii 0 are skipped, then 'y' is accepted and returned as "Y".
  const std::vector<Case> cases{
      {"YyNn", {{'x', 45}, {0, 72}, {'y', 21}}, "Y"},
      {"YyNn", {{'N', 49}}, "N"},
      {"hHtT", {{'t', 20}}, "T"},
      {"n+", {{'n', 49}, {'+', 78}}, "+"},  // the key is upper-cased, the set is not
      {"", {{0, 59}, {'7', 8}}, "7"},       // any key that is not an extended one
      {"", {{'q', 16}}, "Q"},
  };
  for (const Case& c : cases) {
    // Keeps keys left over from one case from answering the next.
    pc.keyboard.FlushKeyboard();
    for (const Key k : c.keys) Type(k.ascii, k.scan);
    std::string result = "X";
    pc.keyboard.GetChoiceKey(c.set, result);
    EXPECT_EQ(result, c.result) << "set \"" << c.set << "\"";
    EXPECT_FALSE(pc.keyboard.KeyWaiting()) << "set \"" << c.set << "\"";
  }
}

// Adds nothing to the fixture; it only groups the mouse driver tests under their own name.
class MouseDriver : public Input {};

TEST_F(MouseDriver, ResetReportsTwoButtonsAndCentresTheHiddenPointer) {
  // Made before the reset, so the zero count below shows that MouseReset discards old presses.
  pc.mouse.host_press(0);
  EXPECT_EQ(pc.mouse.MouseReset(), 2);
  std::int16_t x = 0, y = 0;
  pc.mouse.MouseGetPosition(x, y);
  EXPECT_EQ(x, 320);
  EXPECT_EQ(y, 100);
  EXPECT_FALSE(pc.mouse.pointer_visible());
  EXPECT_EQ(pc.mouse.ReadPresses(0), 0);
  pc.mouse.MouseShow();
  EXPECT_TRUE(pc.mouse.pointer_visible());
}

TEST_F(MouseDriver, WithoutAMouseNothingCountsOrShows) {
  host.mouse = false;
  EXPECT_EQ(pc.mouse.MouseReset(), 0);
  pc.mouse.MouseShow();
  pc.mouse.host_press(0);
  EXPECT_FALSE(pc.mouse.pointer_visible());
  EXPECT_EQ(pc.mouse.ReadPresses(0), 0);
}

// Hides add up, and each needs its own show. Counting visible as 0, the calls after the first show
// go -1, -2, -1, 0, then stay at 0, and the last hide gives -1.
TEST_F(MouseDriver, HidesAndShowsNest) {
  pc.mouse.MouseReset();
  pc.mouse.MouseShow();
  pc.mouse.MouseHide();
  pc.mouse.MouseHide();
  pc.mouse.MouseShow();
  EXPECT_FALSE(pc.mouse.pointer_visible());
  pc.mouse.MouseShow();
  EXPECT_TRUE(pc.mouse.pointer_visible());
  pc.mouse.MouseShow();  // never above visible: one hide hides again
  pc.mouse.MouseHide();
  EXPECT_FALSE(pc.mouse.pointer_visible());
}

TEST_F(MouseDriver, SetPositionClampsAndMovesTheRealPointer) {
  pc.mouse.MouseReset();
  pc.mouse.MouseSetPosition(700, -4);
  EXPECT_EQ(pc.mouse.x(), 639);
  EXPECT_EQ(pc.mouse.y(), 0);
  // Mouse x runs over 0..639, two units to each of the 320 screen columns, so column 150 is x 300.
  // The host is warped in the same units.
  pc.mouse.MouseSetPosition(2 * 150, 60);
  EXPECT_EQ(host.warps.back(), (std::pair{300, 60}));
  // Positions reported by the host are clamped just like those set by the program.
  host.sink().pointer(1000, 1000);
  EXPECT_EQ(pc.mouse.x(), 639);
  EXPECT_EQ(pc.mouse.y(), 199);
}

TEST_F(MouseDriver, PointerIsNeverDrawnIntoTheFrameBuffer) {
  pc.screen.SetGraphicsMode();
  pc.mouse.MouseReset();
  pc.mouse.MouseShow();
  host.sink().pointer(100, 50);
  pc.mouse.MouseHide();
  const auto& p = pc.screen.frame().pixels;
  // The cleared picture is all zeros, so one stray pointer pixel would bring the count below
  // 64000.
  EXPECT_EQ(std::count(p.begin(), p.end(), 0), kScreenWidth * kScreenHeight);
}

}  // namespace
}  // namespace velt
