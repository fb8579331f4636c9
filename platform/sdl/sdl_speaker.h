#pragma once
// The speaker through SDL audio: one device, opened once and resting while no tone sounds, so
// that a game waiting for the player wakes nobody. Without a device the tones are not heard.

#include <SDL.h>

#include <cstdint>

#include "platform/host.h"
#include "platform/sdl/tone_synth.h"

namespace velt {

class SpeakerOutput {
 public:
  // `rested_event` is the SDL event type the audio thread posts when the last tone has faded.
  explicit SpeakerOutput(std::uint32_t rested_event);
  ~SpeakerOutput();
  SpeakerOutput(const SpeakerOutput&) = delete;
  SpeakerOutput& operator=(const SpeakerOutput&) = delete;

  void play(const Sound& sound, std::int64_t now_ns);
  // The audio thread said all is quiet: pause the device unless a tone came in meanwhile.
  void rest_if_idle();

 private:
  static void Fill(void* self, Uint8* stream, int length);

  SDL_AudioDeviceID device_ = 0;
  std::uint32_t rested_event_;
  ToneSynth synth_;        // shared with the audio thread, under the device lock
  bool rest_told_ = true;  // likewise
  bool paused_ = true;
};

}  // namespace velt
