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
  // Everything before has been heard, its fade included: play on from a fresh start, so that
  // the audio clock and ours never drift apart for longer than one run of tones.
  if (!synth_.idle() && time_of(synth_.position()) < now) {
    RenderUntilIdle(synth_, samples_);
    tail_ = 0;
  }
  if (synth_.idle()) {
    base_sample_ = synth_.position();
    base_time_ = now;
  }
  if (tail_ != 0) velt_stop_samples(tail_, time_of(synth_.position()));
  tail_ = 0;
  synth_.schedule(sound, now_ns);
  const std::int64_t from = synth_.position();
  const auto length = static_cast<std::int64_t>(
      std::llround(static_cast<double>(sound.length_ns) * ToneSynth::kRate / 1e9));
  velt_tone_placed(static_cast<double>(sound.start_ns) / 1e6,
                   time_of(synth_.scheduled_end() - length),
                   static_cast<double>(sound.length_ns) / 1e6, sound.hz);
  samples_.assign(
      static_cast<std::size_t>(std::max<std::int64_t>(synth_.scheduled_end() - from, 0)), 0);
  synth_.render(samples_);
  if (!samples_.empty()) {
    velt_play_samples(samples_.data(), static_cast<int>(samples_.size()), ToneSynth::kRate,
                      time_of(from));
  }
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
}

}  // namespace velt
