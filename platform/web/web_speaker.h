// SPDX-License-Identifier: MIT
#pragma once
// The speaker through Web Audio. The same synth as the desktop's makes the samples; each tone
// becomes a buffer scheduled on the audio clock where its cause is heard, as soon after it as the
// output allows, with the fade that follows it as a buffer of its own, dropped when the next tone
// takes over at that moment.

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

  ToneSynth synth_;
  // The synth's sample that plays at `base_time_` on the audio clock.
  std::int64_t base_sample_ = 0;
  double base_time_ = 0.0;
  double end_time_ = 0.0;         // when the last stream's last tone ended, on the audio clock
  std::int64_t last_end_ns_ = 0;  // and when it was to end on the page's clock
  int tail_ = 0;                  // the buffer of the fade after the last tone, 0 for none
  bool muted_ = false;
  std::vector<std::int16_t> samples_;
};

}  // namespace velt
