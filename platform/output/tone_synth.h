// SPDX-License-Identifier: MIT
#pragma once
// The PC speaker as a stream of samples: square waves timed as the PIT times them, heard through
// something the size of a small speaker, and faded out rather than cut off. It knows nothing of
// audio devices; a host feeds it from its audio output.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/host.h"
#include "platform/output/stream_clock.h"

namespace velt {

class ToneSynth {
 public:
  static constexpr int kRate = 48000;
  static constexpr int kBellHz = 880;
  // With a clock to go by, a sound is heard one buffer after its host time, and this much more:
  // time for the output's wake-ups to come late, and for the game's, so that a tone that waited
  // for the last one to end still follows it without a gap.
  static constexpr int kMargin = 2 * kRate / 1000;
  // Without one (the output has taken no buffer yet, as just after it opened), a sequence starts
  // this far ahead of what has been rendered: a buffer as the desktop asks for it, and the same
  // margin, so the first tone after a device opened comes as late as the others.
  static constexpr int kLead = 512 + kMargin;

  // Places a sound in the stream where its host time falls. A new sound cuts short whatever
  // would still sound at its start; a zero-length one only does that.
  void schedule(const Sound& sound, std::int64_t now_ns);
  // The output takes the next samples at host time `now_ns`, and they are heard from about then:
  // the synth learns from this where host time falls in its stream.
  void render(std::span<std::int16_t> out, std::int64_t now_ns);
  // The same without a time: the stream alone (sounds go by their distance from each other).
  void render(std::span<std::int16_t> out);
  // The output starts a new stream (a device opened again): what was learnt no longer holds.
  void restart() {
    clock_.reset();
    placed_by_clock_ = false;
  }

  // A sound that left the synth: when it was asked for, and when its first sample was taken by
  // the output (that is, when it starts to be heard, less what the device itself adds).
  struct Departure {
    int hz = 0;
    std::int64_t asked_ns = 0;
    std::int64_t leaves_ns = 0;
  };
  // What left since the last call (the latest few only).
  std::vector<Departure> take_departures();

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
    int hz = 0;
    std::int64_t asked_ns = 0;
  };

  std::int64_t place(std::int64_t ns) const;
  std::int64_t after_silence(std::int64_t start_ns) const;
  void insert(const Segment& segment);
  void note_departures(std::int64_t from, std::int64_t count, std::int64_t now_ns);
  std::int16_t next();
  void begin(const Segment& segment, std::int64_t n);
  double filter(double x);

  // In order, never overlapping: the few tones ahead, in a vector, which is small to copy (the
  // page tries a tone out on a copy of its synth).
  std::vector<Segment> segments_;
  Segment voice_;  // the one sounding, or the one ringing out
  std::int64_t position_ = 0;
  std::int64_t anchor_ns_ = 0;  // host time `anchor_sample_` stands for
  std::int64_t anchor_sample_ = 0;
  std::int64_t last_end_ = 0;
  std::uint64_t serials_ = 0;
  StreamClock clock_{kRate};
  bool placed_by_clock_ = false;  // the run that `anchor_sample_` ends
  std::vector<Departure> departures_;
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
