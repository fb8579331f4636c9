// SPDX-License-Identifier: MIT
#include "platform/output/tone_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/devices/clock.h"

namespace velt {
namespace {

constexpr double kAmplitude = 0.22 * 32767;  // the filters' overshoot stays under half scale
constexpr double kAttackStep = 1.0 / 24;     // half a millisecond in
constexpr double kReleaseStep = 1.0 / 96;    // two milliseconds out: no click
// A tone that starts this close to the last one's end was meant to follow it at once: the
// speaker waited for the first, and only the wake-up came a little late (or the stream's clock
// moved a little between the two).
constexpr std::int64_t kSnap = 144;
constexpr std::int64_t kSnapNs = 3'000'000;
// How a sound after a silence keeps the beat of the ones before it (after_silence).
constexpr double kFollow = 1.0 / 4;
constexpr std::int64_t kFollowForNs = 1'000'000'000;
constexpr double kFollowWithin = 4.0 * ToneSynth::kRate / 1000;
constexpr std::int64_t kBellGap = 40 * 48;  // 40 ms

std::int64_t ToSamples(std::int64_t ns) {
  const std::int64_t scaled = ns * 48 + 500'000;  // kRate / 1e9, rounded to nearest
  const std::int64_t q = scaled / 1'000'000;
  return (scaled % 1'000'000 != 0 && scaled < 0) ? q - 1 : q;
}

// The divisor the PIT would be given; frequencies nobody hears are silence.
std::int64_t DivisorFor(const Sound& sound) {
  const int hz = sound.kind == Sound::Kind::Bell ? ToneSynth::kBellHz : sound.hz;
  if (hz <= 0 || hz > 20'000) return 0;
  return std::clamp<std::int64_t>(kPitHz / hz, 1, 65'535);
}

struct Coefficients {
  double high;  // one pole at 120 Hz: the cone of a small speaker moves little below that
  double b0, b1, b2, a1, a2;  // two poles at 4.5 kHz: nor does it follow fast edges
};

Coefficients MakeCoefficients() {
  const double dt = 1.0 / ToneSynth::kRate;
  const double rc = 1.0 / (2 * std::numbers::pi * 120.0);
  const double w0 = 2 * std::numbers::pi * 4500.0 / ToneSynth::kRate;
  const double alpha = std::sin(w0) / std::numbers::sqrt2;  // Q = 1 / sqrt 2
  const double a0 = 1 + alpha;
  const double c = std::cos(w0);
  return {rc / (rc + dt),   (1 - c) / 2 / a0, (1 - c) / a0,
          (1 - c) / 2 / a0, -2 * c / a0,      (1 - alpha) / a0};
}

const Coefficients kFilter = MakeCoefficients();

}  // namespace

void ToneSynth::schedule(const Sound& sound, std::int64_t now_ns) {
  // A sound that comes as the last one ends (the speaker waited for it) goes on from it, by
  // their distance in host time. Any other goes where the stream's clock puts its host time, the
  // same short while after its cause whenever it comes, never over what is still to sound; and
  // without a clock yet, a little ahead of what has been rendered.
  const bool locked = clock_.locked(now_ns);
  const bool goes_on =
      locked ? sound.start_ns - anchor_ns_ <= kSnapNs && anchor_sample_ >= position_ : !idle();
  if (!goes_on) {
    const std::int64_t at = locked ? after_silence(sound.start_ns) : position_ + kLead;
    placed_by_clock_ = locked;
    anchor_ns_ = locked ? sound.start_ns : now_ns;
    anchor_sample_ = locked ? std::max(at, last_end_) : at;
  }
  std::int64_t start = anchor_sample_ + ToSamples(sound.start_ns - anchor_ns_);
  std::int64_t end =
      anchor_sample_ +
      ToSamples(sound.start_ns + std::max<std::int64_t>(sound.length_ns, 0) - anchor_ns_);
  if (start != last_end_ && std::abs(start - last_end_) <= kSnap) {
    end -= start - last_end_;
    start = last_end_;
  }
  if (start < position_) {
    end += position_ - start;
    start = position_;
  }
  // The bell falls silent a little before its time is up, so that two in a row are two.
  const std::int64_t sounding_end =
      sound.kind == Sound::Kind::Bell && end - start > 2 * kBellGap ? end - kBellGap : end;
  insert({start, sounding_end, DivisorFor(sound), ++serials_,
          sound.kind == Sound::Kind::Bell ? kBellHz : sound.hz, sound.start_ns});
  anchor_ns_ = sound.start_ns + sound.length_ns;
  anchor_sample_ = end;
  last_end_ = end;
}

void ToneSynth::insert(const Segment& segment) {
  while (!segments_.empty() && segments_.back().start >= segment.start) segments_.pop_back();
  if (!segments_.empty()) segments_.back().end = std::min(segments_.back().end, segment.start);
  if (voice_.end > segment.start) voice_.end = segment.start;
  if (segment.end > segment.start && segment.divisor != 0) segments_.push_back(segment);
}

bool ToneSynth::idle() const {
  return segments_.empty() && envelope_ <= 0.0;
}

// Where a sound after a silence goes. The clock says where its host time is heard; but the
// output's wake-ups make the clock waver by a millisecond or two, and sounds a tick apart should
// be heard a tick apart. So within a while of the last sound, the new one is placed by its
// distance from that one at the stream's pace, drawn only a quarter of the way towards where the
// clock would put it: the delay after the cause holds over many sounds, the beat from one to
// the next within a fraction of a millisecond.
std::int64_t ToneSynth::after_silence(std::int64_t start_ns) const {
  const double by_clock = static_cast<double>(place(start_ns));
  if (!placed_by_clock_ || start_ns - anchor_ns_ > kFollowForNs) return std::llround(by_clock);
  const double by_beat = static_cast<double>(anchor_sample_) +
                         static_cast<double>(start_ns - anchor_ns_) * clock_.pace();
  if (std::abs(by_clock - by_beat) > kFollowWithin) return std::llround(by_clock);
  return std::llround(by_beat + kFollow * (by_clock - by_beat));
}

// The sample heard `ns` after the one being heard now, counting the buffer already rendered.
std::int64_t ToneSynth::place(std::int64_t ns) const {
  return std::llround(clock_.position_at(ns)) + clock_.buffer() + kMargin;
}

void ToneSynth::render(std::span<std::int16_t> out, std::int64_t now_ns) {
  const auto count = static_cast<std::int64_t>(out.size());
  clock_.taken(now_ns, position_, count);
  note_departures(position_, count, now_ns);
  render(out);
}

void ToneSynth::note_departures(std::int64_t from, std::int64_t count, std::int64_t now_ns) {
  constexpr std::size_t kKept = 64;
  for (const Segment& segment : segments_) {
    if (segment.start >= from + count) break;
    if (segment.start < from) continue;
    if (departures_.size() == kKept) departures_.erase(departures_.begin());
    const double offset_ns = static_cast<double>(segment.start - from) / clock_.pace();
    departures_.push_back({segment.hz, segment.asked_ns, now_ns + std::llround(offset_ns)});
  }
}

std::vector<ToneSynth::Departure> ToneSynth::take_departures() {
  std::vector<Departure> taken;
  taken.swap(departures_);
  return taken;
}

void ToneSynth::render(std::span<std::int16_t> out) {
  for (std::int16_t& sample : out) {
    sample = next();
    ++position_;
  }
}

std::int16_t ToneSynth::next() {
  const std::int64_t n = position_;
  while (!segments_.empty() && segments_.front().end <= n) {
    voice_ = segments_.front();
    segments_.erase(segments_.begin());
  }
  const bool sounding = !segments_.empty() && segments_.front().start <= n;
  if (sounding) {
    if (segments_.front().serial != voice_.serial) begin(segments_.front(), n);
    voice_ = segments_.front();
  }
  was_sounding_ = sounding;
  envelope_ =
      sounding ? std::min(1.0, envelope_ + kAttackStep) : std::max(0.0, envelope_ - kReleaseStep);
  if (envelope_ <= 0.0) {
    high_in_ = high_out_ = low_x1_ = low_x2_ = low_y1_ = low_y2_ = 0.0;
    return 0;
  }
  // Counted in whole units from the sample index, never summed up in floating point, so the
  // pitch cannot drift.
  const std::int64_t now = n * 2 * kPitHz;
  while (now >= next_edge_) {
    high_ = !high_;
    next_edge_ += voice_.divisor * kRate;
  }
  const double square = high_ ? kAmplitude : -kAmplitude;
  const double value = std::round(envelope_ * filter(square));
  return static_cast<std::int16_t>(std::clamp(value, -32767.0, 32767.0));
}

// A tone after silence starts the wave afresh, high; one that follows a tone at once keeps the
// wave going: the half period under way ends when it would have, and the new pitch goes on
// from that edge. Six abutting tones of one pitch are so one tone, not six.
void ToneSynth::begin(const Segment& segment, std::int64_t n) {
  if (was_sounding_) return;
  high_ = true;
  next_edge_ = n * 2 * kPitHz + segment.divisor * kRate;
}

double ToneSynth::filter(double x) {
  high_out_ = kFilter.high * (high_out_ + x - high_in_);
  high_in_ = x;
  const double y = kFilter.b0 * high_out_ + kFilter.b1 * low_x1_ + kFilter.b2 * low_x2_ -
                   kFilter.a1 * low_y1_ - kFilter.a2 * low_y2_;
  low_x2_ = low_x1_;
  low_x1_ = high_out_;
  low_y2_ = low_y1_;
  low_y1_ = y;
  return y;
}

}  // namespace velt
