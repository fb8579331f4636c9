// SPDX-License-Identifier: MIT
#include "platform/web/web_speaker.h"

#include <algorithm>
#include <cmath>

#include "platform/web/page.h"

namespace velt {
namespace {

// A fade is a few milliseconds; this bounds it whatever the filters do.
constexpr std::int64_t kLongestFade = ToneSynth::kRate / 10;
constexpr std::int64_t kChunk = 256;
// How long after the last tone a new one still goes on in its stream; the audio context rests
// only after a longer silence than this, and its clock stands still meanwhile.
constexpr std::int64_t kStreamForNs = 1'000'000'000;
// How much later than the audio clock's place for it a tone may go on in the stream, in seconds.
constexpr double kLaterThanClock = 0.001;

void RenderUntilIdle(ToneSynth& synth, std::vector<std::int16_t>& out) {
  out.clear();
  while (!synth.idle() && static_cast<std::int64_t>(out.size()) < kLongestFade) {
    out.resize(out.size() + kChunk);
    synth.render(std::span(out).last(kChunk));
  }
}

}  // namespace

double WebSpeaker::time_of(std::int64_t sample) const {
  return base_time_ + static_cast<double>(sample - base_sample_) / ToneSynth::kRate;
}

void WebSpeaker::play(const Sound& sound, std::int64_t now_ns) {
  if (muted_) return;
  const double now = velt_audio_time(static_cast<double>(now_ns) / 1e6);
  if (now < 0) return;
  const auto length = static_cast<std::int64_t>(
      std::llround(static_cast<double>(sound.length_ns) * ToneSynth::kRate / 1e9));
  // Within a while of the last tone, the new one goes on in the same stream at its distance
  // from it, so that tones a tick apart are heard a tick apart; unless that place has already
  // gone by, or lies later than the audio clock puts its cause (the program woke late for one
  // before), or the stream is old: then it starts afresh where the clock says, so that the two
  // never drift apart. A new start is never before the last tone has ended: a context that woke
  // in between can place the clock apart from the stream.
  const double by_clock = velt_audio_time(static_cast<double>(sound.start_ns) / 1e6);
  if (!synth_.idle()) {
    ToneSynth next = synth_;
    next.schedule(sound, now_ns);
    const double in_stream = time_of(std::max(next.scheduled_end() - length, next.position()));
    const bool goes_on = sound.start_ns - last_end_ns_ <= kStreamForNs && in_stream >= now &&
                         in_stream <= by_clock + kLaterThanClock;
    if (goes_on) {
      synth_ = std::move(next);
    } else {
      end_time_ = time_of(synth_.position());
      RenderUntilIdle(synth_, samples_);
    }
  }
  const bool fresh = synth_.idle();
  if (fresh) synth_.schedule(sound, now_ns);
  last_end_ns_ = sound.start_ns + sound.length_ns;
  const std::int64_t from = synth_.position();
  const std::int64_t start = std::max(synth_.scheduled_end() - length, from);
  if (fresh) {
    base_sample_ = start;
    base_time_ = std::max(by_clock, end_time_);
  }
  // The fade of the last tone, as its own buffer plays it, ends where this one begins.
  if (tail_ != 0) velt_stop_samples(tail_, time_of(start));
  tail_ = 0;
  samples_.assign(
      static_cast<std::size_t>(std::max<std::int64_t>(synth_.scheduled_end() - from, 0)), 0);
  synth_.render(samples_);
  // What comes before the tone is the last one's fade, which its own buffer plays, or silence.
  const std::int64_t skip = start - from;
  if (static_cast<std::int64_t>(samples_.size()) > skip) {
    velt_play_samples(samples_.data() + skip, static_cast<int>(samples_.size() - skip),
                      ToneSynth::kRate, time_of(start));
  }
  // Told once it is played: the page may have moved it a little later.
  velt_tone_placed(static_cast<double>(sound.start_ns) / 1e6, time_of(start),
                   static_cast<double>(sound.length_ns) / 1e6, sound.hz);
  // The fade after it, from a copy: the real synth goes on from here if another tone follows.
  ToneSynth fade = synth_;
  RenderUntilIdle(fade, samples_);
  if (!samples_.empty()) {
    tail_ = velt_play_samples(samples_.data(), static_cast<int>(samples_.size()), ToneSynth::kRate,
                              time_of(synth_.position()));
  }
}

void WebSpeaker::mute(bool muted) {
  muted_ = muted;
  if (!muted) return;
  velt_stop_all_samples();
  synth_ = ToneSynth{};
  tail_ = 0;
  end_time_ = 0.0;
}

}  // namespace velt
