// SPDX-License-Identifier: MIT
#include "platform/sdl/sdl_speaker.h"

#include <alsa/asoundlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <utility>

namespace velt {
namespace {

bool IsOne(const char* value) {
  return value != nullptr && std::strcmp(value, "1") == 0;
}

// ALSA's library writes what goes wrong inside it straight to standard error, eight lines of it
// when there is no sound card at all. Our own words say what matters to the player.
void KeepAlsaQuiet(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

SpeakerOutput::SpeakerOutput(std::uint32_t rested_event, std::int64_t now_ns,
                             std::function<std::int64_t()> clock)
    : rested_event_(rested_event),
      quiet_since_ns_(now_ns),
      clock_(std::move(clock)),
      report_(IsOne(std::getenv("VELT_REPORT_SOUND"))),
      verbose_(IsOne(std::getenv("VELT_VERBOSE"))) {}

SpeakerOutput::~SpeakerOutput() {
  close();
  if (available_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SpeakerOutput::start() {
  if (started_) return;
  started_ = true;
  // SDL loads the same ALSA library we link, so the quiet holds for its search too.
  if (!verbose_) snd_lib_error_set_handler(&KeepAlsaQuiet);
  const bool audio = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  available_ = audio && open();
  if (available_) return;
  std::string why;
  if (verbose_) why = std::string(" (SDL: ") + SDL_GetError() + ")";
  std::fprintf(stderr, "velt: no sound device could be opened%s; the game plays silently\n",
               why.c_str());
  // Nothing to play on: let go of SDL's audio side, whose device search may keep a thread.
  if (audio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SpeakerOutput::open() {
  SDL_AudioSpec wanted{};
  wanted.freq = ToneSynth::kRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = 512;  // about 11 ms: a tone is heard when the screen shows its cause
  wanted.callback = &SpeakerOutput::Fill;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device_ == 0) return false;
  // A new stream: its clock is learnt from its own first buffers.
  synth_.restart();
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SpeakerOutput::close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  report();
}

void SpeakerOutput::report() {
  if (!report_) return;
  if (device_ != 0) SDL_LockAudioDevice(device_);
  const auto departures = synth_.take_departures();
  if (device_ != 0) SDL_UnlockAudioDevice(device_);
  for (const auto& departure : departures) {
    std::fprintf(stderr, "velt: tone %d Hz asked at %.3f ms left the synth %.3f ms later\n",
                 departure.hz, static_cast<double>(departure.asked_ns) / 1e6,
                 static_cast<double>(departure.leaves_ns - departure.asked_ns) / 1e6);
  }
}

void SpeakerOutput::play(const Sound& sound, std::int64_t now_ns) {
  start();
  if (!available_) return;
  if (device_ == 0 && !open()) return;
  SDL_LockAudioDevice(device_);
  synth_.schedule(sound, now_ns);
  rest_told_ = false;
  SDL_UnlockAudioDevice(device_);
  quiet_ = false;
  report();
}

void SpeakerOutput::rest_if_idle(std::int64_t now_ns) {
  if (device_ == 0 || quiet_) return;
  SDL_LockAudioDevice(device_);
  const bool idle = synth_.idle();
  SDL_UnlockAudioDevice(device_);
  if (!idle) return;
  quiet_ = true;
  quiet_since_ns_ = now_ns;
}

std::optional<std::int64_t> SpeakerOutput::close_due_ns() const {
  if (device_ == 0 || !quiet_) return std::nullopt;
  return quiet_since_ns_ + kCloseAfterNs;
}

void SpeakerOutput::close_if_due(std::int64_t now_ns) {
  const auto due = close_due_ns();
  if (due && now_ns >= *due) close();
}

void SpeakerOutput::Fill(void* self, Uint8* stream, int length) {
  auto& output = *static_cast<SpeakerOutput*>(self);
  output.synth_.render(std::span(reinterpret_cast<std::int16_t*>(stream),
                                 static_cast<std::size_t>(length) / sizeof(std::int16_t)),
                       output.clock_());
  if (output.synth_.idle() && !output.rest_told_) {
    output.rest_told_ = true;
    SDL_Event event{};
    event.type = output.rested_event_;
    SDL_PushEvent(&event);
  }
}

}  // namespace velt
