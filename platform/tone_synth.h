#pragma once
// The PC speaker as a stream of samples: square waves timed as the PIT times them, heard through
// something the size of a small speaker, and faded out rather than cut off. It knows nothing of
// audio devices; a host feeds it from its audio output.

#include <cstdint>
#include <deque>
#include <span>

#include "platform/host.h"

namespace velt {

class ToneSynth {
 public:
  static constexpr int kRate = 48000;
  static constexpr int kBellHz = 880;
  // A sequence starts this far ahead of what has been rendered, so that the device's own
  // buffering never makes a tone start late or run into the one before it.
  static constexpr int kLead = 1024;

  // Places a sound in the stream where its host time falls. A new sound cuts short whatever
  // would still sound at its start; a zero-length one only does that.
  void schedule(const Sound& sound, std::int64_t now_ns);
  void render(std::span<std::int16_t> out);

  // Nothing queued and nothing ringing out: the device may rest.
  bool idle() const;
  std::int64_t position() const { return position_; }
  // The sample at which the sounds scheduled so far have ended.
  std::int64_t scheduled_end() const { return last_end_; }

 private:
  struct Segment {
    std::int64_t start = 0;  // samples, end excluded
    std::int64_t end = 0;
    std::int64_t divisor = 0;  // PIT divisor; 0 is silence
    std::uint64_t serial = 0;  // tells one tone from the next
  };

  void insert(const Segment& segment);
  std::int16_t next();
  void begin(const Segment& segment, std::int64_t n);
  double filter(double x);

  std::deque<Segment> segments_;  // in order, never overlapping
  Segment voice_;                 // the one sounding, or the one ringing out
  std::int64_t position_ = 0;
  std::int64_t anchor_ns_ = 0;  // host time `anchor_sample_` stands for
  std::int64_t anchor_sample_ = 0;
  std::int64_t last_end_ = 0;
  std::uint64_t serials_ = 0;
  // The square wave, timed in units of 1 / (2 x kPitHz x kRate) s so that both the sample clock
  // and the PIT's clock count in whole units: whether the output is high, and when it next
  // flips. A tone that follows another at once takes the wave on where the last one left it,
  // as the PIT's counter does when it is given a new divisor.
  bool high_ = true;
  std::int64_t next_edge_ = 0;
  bool was_sounding_ = false;
  double envelope_ = 0.0;
  double high_in_ = 0.0, high_out_ = 0.0;                             // high-pass state
  double low_x1_ = 0.0, low_x2_ = 0.0, low_y1_ = 0.0, low_y2_ = 0.0;  // low-pass state
};

}  // namespace velt
