// SPDX-License-Identifier: MIT
#pragma once
// The speaker through SDL audio. The device runs on through the silences between tones, so
// that its stream keeps time with the game's clock and every tone is heard the same short while
// after its cause; it is closed once the game has been quiet for a while: SDL keeps an open
// device's thread (and the sound server behind it) waking a hundred times a second, paused or
// not, and a game waiting for the player should wake nobody. It is opened again, quickly, for
// the next tone. Without a device the tones are not heard, and standard error says so once.
//
// The search for a device is quiet: ALSA's library would fill the terminal with its own
// complaints on a machine without a sound card. VELT_VERBOSE=1 lets them through and adds SDL's
// reason to ours. VELT_REPORT_SOUND=1 says on standard error, for every tone, how long after it
// was asked for its first sample left for the device.

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/host.h"
#include "platform/output/tone_synth.h"

namespace velt {

class SpeakerOutput {
 public:
  static constexpr std::int64_t kCloseAfterNs = 5'000'000'000;

  // `rested_event` is the SDL event type the audio thread posts when the last tone has faded;
  // `clock` is the host's, read on the audio thread too.
  SpeakerOutput(std::uint32_t rested_event, std::int64_t now_ns,
                std::function<std::int64_t()> clock);
  ~SpeakerOutput();
  SpeakerOutput(const SpeakerOutput&) = delete;
  SpeakerOutput& operator=(const SpeakerOutput&) = delete;

  // Opens the device, once. Called after the first frame is shown: looking for a device can
  // take a while on a machine without one.
  void start();
  // Started, and found no device: the game plays silently.
  bool silent() const { return started_ && !available_; }
  void play(const Sound& sound, std::int64_t now_ns);
  // The audio thread said all is quiet: from now the device may be closed, unless a tone came
  // in meanwhile.
  void rest_if_idle(std::int64_t now_ns);
  // When a quiet device is due to be closed; none while it sounds or when it is closed.
  std::optional<std::int64_t> close_due_ns() const;
  void close_if_due(std::int64_t now_ns);

 private:
  static void Fill(void* self, Uint8* stream, int length);
  bool open();
  void close();
  void report();

  bool started_ = false;
  bool available_ = false;  // a device opened once; without one the game is silent
  SDL_AudioDeviceID device_ = 0;
  std::uint32_t rested_event_;
  ToneSynth synth_;        // shared with the audio thread, under the device lock
  bool rest_told_ = true;  // likewise
  bool quiet_ = true;
  std::int64_t quiet_since_ns_ = 0;
  std::function<std::int64_t()> clock_;
  bool report_ = false;
  bool verbose_ = false;
};

}  // namespace velt
