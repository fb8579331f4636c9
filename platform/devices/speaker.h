// SPDX-License-Identifier: MIT
#pragma once
// The PC speaker. A tone starts and returns at once; a tone asked for while one still sounds
// waits for it first. The bell waits for any tone, then rings to its end. Whether sound is on
// is the callers' business (the game's SoundOff flag).

#include <cstdint>

namespace velt {

class Host;
class Clock;
class RunObservers;
struct Sound;

class Speaker {
 public:
  static constexpr double kBellTicks = 3.5;  // our bell: about 0.19 s

  // The observers hear of every sound with its length as the game gave it.
  Speaker(Host& host, Clock& clock, RunObservers& observers)
      : host_(host), clock_(clock), observers_(observers) {}

  void Tone(int hz, double ticks);  // ticks 0 stops a sounding tone at once
  void Beep();
  bool Sounding() const;

 private:
  void Emit(const Sound& sound, double ticks);
  Host& host_;
  Clock& clock_;
  RunObservers& observers_;
  std::int64_t tone_end_ns_ = 0;
};

}  // namespace velt
