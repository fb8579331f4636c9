// SPDX-License-Identifier: MIT
#pragma once
// The BIOS tick count and the waits. One tick is 65536 / 1193182 s (about 18.2065 a second);
// the count is derived from the host's time, and a wait of n ticks ends at the n-th change of it,
// computed as a deadline and slept on, never spun.

#include <cstdint>

namespace velt {

class Host;

// Lengths of time as the hosts count them, in nanoseconds; the time of day runs round a day.
inline constexpr std::int64_t kNsPerMs = 1'000'000;
inline constexpr std::int64_t kNsPerSecond = 1'000'000'000;
inline constexpr std::int64_t kSecondsPerDay = 24 * 3600;
inline constexpr std::int64_t kNsPerDay = kSecondsPerDay * kNsPerSecond;

inline constexpr std::int64_t kPitHz = 1193182;
inline constexpr std::int64_t kTickDivisor = 65536;

// Tick index of a host time, and the host time at which a tick index begins (exact integers).
std::int64_t TicksAt(std::int64_t ns);
std::int64_t TickStartNs(std::int64_t tick);
// Nanoseconds of a length given in (fractional) ticks, as tones are timed.
std::int64_t TicksToNs(double ticks);

// Positions in billionths of a tick, as scripts and recordings give them: a billionth is finer
// than a nanosecond's share of a tick, so every host time has its own position and comes back
// from it exactly: NanoTickStartNs(NanoTicksAt(ns)) == ns.
inline constexpr std::int64_t kNanoTicksPerTick = 1'000'000'000;
// The clock's range: a run reaches at most this tick (about sixteen years of play), where its
// positions in billionths of a tick still fit in 64 bits.
inline constexpr std::int64_t kLastTick = 9'000'000'000;
std::int64_t NanoTicksAt(std::int64_t ns);
std::int64_t NanoTickStartNs(std::int64_t nano_ticks);

// The local time of day now, nanoseconds since midnight: where a game in the window starts.
std::int64_t LocalTimeOfDayNs();

struct TimeOfDay {
  int hours = 0, minutes = 0, seconds = 0, hundredths = 0;
};

class Clock {
 public:
  explicit Clock(Host& host) : host_(host) {}

  std::int64_t now_ns() const;
  std::int64_t TickCount() const;  // ticks since the host's epoch
  TimeOfDay Now() const;           // the DOS time of day

  void WaitTicks(std::int16_t n);    // n taken as unsigned 16-bit; 0 returns at once
  void WaitSeconds(std::int16_t n);  // 18 n ticks, the product as 32 bits of unsigned n
  // Sleeps until the host time has reached `deadline_ns` (input meanwhile goes to the buffers).
  void WaitUntil(std::int64_t deadline_ns);

 private:
  Host& host_;
};

}  // namespace velt
