// SPDX-License-Identifier: MIT
#include "platform/devices/random.h"

namespace velt {

double Random::Next() {
  // Full period over all 2^24 states: the increment is odd and the multiplier is 1 mod 4.
  const std::uint64_t next = static_cast<std::uint64_t>(state_) * 0x2B5F05u + 0x9E3779u;
  state_ = static_cast<std::uint32_t>(next & 0xFFFFFFu);
  return static_cast<double>(state_) / 16777216.0;
}

}  // namespace velt
