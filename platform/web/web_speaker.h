// SPDX-License-Identifier: MIT
#pragma once
// The speaker through Web Audio. The same synth as the desktop's makes the samples; each tone
// becomes a buffer scheduled on the audio clock where its host time falls, with the fade that
// follows it as a buffer of its own, dropped when the next tone takes over at that moment.

#include <cstdint>
#include <vector>

#include "platform/host.h"
#include "platform/output/tone_synth.h"

namespace velt {

class WebSpeaker {
 public:
  void play(const Sound& sound, std::int64_t now_ns);
  // While the page is out of sight nothing sounds: what sounds stops, and tones asked for meanwhile
  // are not heard (the game's timing goes on as ever).
  void mute(bool muted);

 private:
  double time_of(std::int64_t sample) const;
  void post(std::int64_t from, std::int64_t to, ToneSynth& synth, bool tail);

  ToneSynth synth_;
  std::int64_t base_sample_ =
      0;  // the synth's sample that plays at `base_time_` on the audio clock
  double base_time_ = 0.0;
  int tail_ = 0;
  bool muted_ = false;  // the buffer of the fade after the last tone, 0 for none
  std::vector<std::int16_t> samples_;
};

}  // namespace velt
