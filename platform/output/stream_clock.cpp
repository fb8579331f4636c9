// SPDX-License-Identifier: MIT
#include "platform/output/stream_clock.h"

#include <cmath>

namespace velt {
namespace {

// Each buffer moves the estimate an eighth of the way to what it says: a late wake-up of a few
// milliseconds moves a tone by less than one.
constexpr double kSmoothing = 1.0 / 8;
// The pace is measured over at least this long before it is trusted.
constexpr std::int64_t kPaceAfterNs = 200'000'000;
// Buffers this long apart mean the stream stopped (the output paused, or lost its device).
constexpr std::int64_t kStaleNs = 100'000'000;

}  // namespace

void StreamClock::taken(std::int64_t now_ns, std::int64_t position, std::int64_t length) {
  buffer_ = length;
  const double expected = position_at(now_ns);
  const double error = static_cast<double>(position) - expected;
  // A stream that stopped, skipped or started anew is learnt afresh.
  if (!locked_ || now_ns - at_ns_ > kStaleNs ||
      std::abs(error) > 2.0 * static_cast<double>(length)) {
    locked_ = true;
    per_ns_ = nominal_per_ns_;
    first_ns_ = at_ns_ = now_ns;
    first_position_ = at_position_ = static_cast<double>(position);
    return;
  }
  if (now_ns - first_ns_ >= kPaceAfterNs) {
    per_ns_ =
        (static_cast<double>(position) - first_position_) / static_cast<double>(now_ns - first_ns_);
  }
  at_position_ = expected + kSmoothing * error;
  at_ns_ = now_ns;
}

bool StreamClock::locked(std::int64_t now_ns) const {
  return locked_ && now_ns - at_ns_ <= kStaleNs;
}

double StreamClock::position_at(std::int64_t ns) const {
  return at_position_ + static_cast<double>(ns - at_ns_) * per_ns_;
}

}  // namespace velt
