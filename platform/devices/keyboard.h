// SPDX-License-Identifier: MIT
#pragma once
// The BIOS keyboard buffer of (ascii, scan) pairs and the input routines that read it.
// Scan codes are PC set 1 (Esc 1, Enter 28, Space 57, arrows 72/75/77/80, ...).

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace velt {

class Host;
class Mouse;

struct Key {
  std::uint8_t ascii = 0;
  std::uint8_t scan = 0;
  friend bool operator==(const Key&, const Key&) = default;
};

class Keyboard {
 public:
  static constexpr std::size_t kCapacity = 15;  // the BIOS buffer holds 15 keys; more are lost

  Keyboard(Host& host, Mouse& mouse) : host_(host), mouse_(mouse) {}

  void push(Key key);  // host side: a key was typed
  bool KeyWaiting() const { return !buffer_.empty(); }

  void FlushKeyboard();
  // Waits for the next key or, with MouseOn non-zero, the next button press, and reports it.
  void PollInput(std::int16_t MouseOn, std::int16_t& KeyAscii, std::int16_t& KeyScan,
                 std::int16_t& LeftPresses, std::int16_t& RightPresses);
  // Waits for a key whose character, upper-cased, is in `valid` (any non-extended key when
  // `valid` is empty) and puts that character into `result`.
  void GetChoiceKey(std::string_view valid, std::string& result);
  // Waits for one keystroke, any key.
  Key ReadKey();

 private:
  Host& host_;
  Mouse& mouse_;
  std::deque<Key> buffer_;
};

}  // namespace velt
