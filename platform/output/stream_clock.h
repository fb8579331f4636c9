// SPDX-License-Identifier: MIT
#pragma once
// Where host time falls in a stream of samples that a sound output takes buffer by buffer. Each
// buffer is taken at some host time and starts to be heard about then; from those times, smoothed
// over the wake-ups' jitter, and from the output's own pace (a sound card's clock, or SDL's disk
// driver, runs a little fast or slow against the host's), the clock says which sample is being
// heard at any host time. Sounds placed by it follow their causes by one fixed delay.

#include <cstdint>

namespace velt {

class StreamClock {
 public:
  // Samples a second that the stream is said to run at.
  explicit StreamClock(int rate) : nominal_per_ns_(rate / 1e9), per_ns_(nominal_per_ns_) {}

  // A buffer of `length` samples, the first of them `position`, was taken at `now_ns`.
  void taken(std::int64_t now_ns, std::int64_t position, std::int64_t length);
  // Forget what was learnt: the stream starts again.
  void reset() { locked_ = false; }

  // Whether the clock knows the stream, from a buffer taken lately (before `now_ns`).
  bool locked(std::int64_t now_ns) const;
  // The sample being heard at host time `ns`.
  double position_at(std::int64_t ns) const;
  // The length of the buffers taken: what is rendered ahead of the sample being heard.
  std::int64_t buffer() const { return buffer_; }
  // Samples a nanosecond, as the output really takes them.
  double pace() const { return per_ns_; }

 private:
  double nominal_per_ns_;
  double per_ns_;
  bool locked_ = false;
  std::int64_t first_ns_ = 0;  // the first buffer since the clock locked: the pace's baseline
  double first_position_ = 0.0;
  std::int64_t at_ns_ = 0;  // the last buffer, as smoothed
  double at_position_ = 0.0;
  std::int64_t buffer_ = 0;
};

}  // namespace velt
