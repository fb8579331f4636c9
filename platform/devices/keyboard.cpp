// SPDX-License-Identifier: MIT
#include "platform/devices/keyboard.h"

#include "platform/devices/mouse.h"
#include "platform/host.h"

namespace velt {

void Keyboard::push(Key key) {
  // A full BIOS buffer beeps and forgets the key; we only forget it.
  if (buffer_.size() < kCapacity) buffer_.push_back(key);
}

void Keyboard::FlushKeyboard() {
  buffer_.clear();
}

void Keyboard::PollInput(std::int16_t MouseOn, std::int16_t& KeyAscii, std::int16_t& KeyScan,
                         std::int16_t& LeftPresses, std::int16_t& RightPresses) {
  for (;;) {
    if (!buffer_.empty()) {
      const Key key = buffer_.front();
      buffer_.pop_front();
      KeyAscii = key.ascii;
      KeyScan = key.scan;
      LeftPresses = RightPresses = 0;
      return;
    }
    if (MouseOn != 0) {
      // Both counters are read, and so cleared, together.
      const std::int16_t left = mouse_.ReadPresses(0);
      const std::int16_t right = mouse_.ReadPresses(1);
      if (left != 0 || right != 0) {
        KeyAscii = KeyScan = 0;
        LeftPresses = left;
        RightPresses = right;
        return;
      }
    }
    host_.wait_input();
  }
}

Key Keyboard::ReadKey() {
  while (buffer_.empty()) host_.wait_input();
  const Key key = buffer_.front();
  buffer_.pop_front();
  return key;
}

void Keyboard::GetChoiceKey(std::string_view valid, std::string& result) {
  for (;;) {
    std::uint8_t code = ReadKey().ascii;
    if (code == 0) continue;  // arrows, function keys and the like answer nothing
    if (code >= 'a' && code <= 'z') code = static_cast<std::uint8_t>(code - 32);
    const char c = static_cast<char>(code);
    if (valid.empty() || valid.find(c) != std::string_view::npos) {
      result.assign(1, c);
      return;
    }
  }
}

}  // namespace velt
