/*
 * Sends tones and bells to the host with their start and length, keeping in tone_end_ns_ when the
 * last tone ends; Tone returns while its sound plays, Beep waits its own out.
 */
#include "platform/speaker.h"

#include "platform/clock.h"
#include "platform/host.h"

namespace velt {

bool Speaker::Sounding() const {
  return clock_.now_ns() < tone_end_ns_;
}

void Speaker::Tone(int hz, double ticks) {
  if (ticks <= 0) {
    // A zero-length sound cuts the tone off, and pulling the end back to now spares the next sound
    // the wait.
    if (Sounding()) {
      const std::int64_t now = clock_.now_ns();
      host_.sound({Sound::Kind::Tone, 0, 0.0, now, 0});
      tone_end_ns_ = now;
    }
    return;
  }
  // A tone never cuts the one before it short.
  if (Sounding()) clock_.WaitUntil(tone_end_ns_);
  const std::int64_t now = clock_.now_ns();
  const std::int64_t length = TicksToNs(ticks);
  host_.sound({Sound::Kind::Tone, hz, ticks, now, length});
  tone_end_ns_ = now + length;
}

void Speaker::Beep() {
  if (Sounding()) clock_.WaitUntil(tone_end_ns_);
  const std::int64_t now = clock_.now_ns();
  const std::int64_t length = TicksToNs(kBellTicks);
  host_.sound({Sound::Kind::Bell, 0, kBellTicks, now, length});
  clock_.WaitUntil(now + length);
}

}  // namespace velt
