// SPDX-License-Identifier: MIT
#pragma once
// The program's one source of random numbers: a 24-bit linear congruential generator giving
// uniform numbers in [0, 1). Seeding replaces the upper 16 bits of the state and keeps the lowest
// 8, so re-seeding with the same value does not restart the same sequence.

#include <cstdint>

namespace velt {

class Random {
 public:
  void Seed(std::uint16_t value) {
    state_ = (static_cast<std::uint32_t>(value) << 8) | (state_ & 0xFFu);
  }
  double Next();                                                // u in [0, 1)
  int Draw(int m) { return static_cast<int>(Next() * m) + 1; }  // 1..m
  std::uint32_t state() const { return state_; }
  void set_state(std::uint32_t s) { state_ = s & 0xFFFFFFu; }

 private:
  std::uint32_t state_ = 0x50000;
};

}  // namespace velt
