// SPDX-License-Identifier: MIT
#include "platform/devices/speaker.h"

#include "platform/devices/clock.h"
#include "platform/host.h"
#include "platform/run_observer.h"

namespace velt {

// Turns tone and bell requests into timed sounds, handed first to the observers and then to the
// host. tone_end_ns_, on the clock's time line, is what makes a later sound wait its turn.
void Speaker::Emit(const Sound& sound, double ticks) {
  observers_.sound(sound, ticks);
  host_.sound(sound);
}

bool Speaker::Sounding() const {
  return clock_.now_ns() < tone_end_ns_;
}

void Speaker::Tone(int hz, double ticks) {
  if (ticks <= 0) {
    if (Sounding()) {
      // A stop goes out as a tone of 0 Hz and no length, and only if something still sounds.
      const std::int64_t now = clock_.now_ns();
      Emit({Sound::Kind::Tone, 0, now, 0}, 0.0);
      tone_end_ns_ = now;
    }
    return;
  }
  // A tone never cuts the one before it short.
  if (Sounding()) clock_.WaitUntil(tone_end_ns_);
  const std::int64_t now = clock_.now_ns();
  const std::int64_t length = TicksToNs(ticks);
  Emit({Sound::Kind::Tone, hz, now, length}, ticks);
  tone_end_ns_ = now + length;
}

void Speaker::Beep() {
  if (Sounding()) clock_.WaitUntil(tone_end_ns_);
  const std::int64_t now = clock_.now_ns();
  const std::int64_t length = TicksToNs(kBellTicks);
  Emit({Sound::Kind::Bell, 0, now, length}, kBellTicks);
  // The bell is waited out here, so tone_end_ns_ needs no update.
  clock_.WaitUntil(now + length);
}

}  // namespace velt
