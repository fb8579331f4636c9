// SPDX-License-Identifier: MIT
#include "platform/devices/clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>

#include "platform/host.h"

namespace velt {
namespace {

__extension__ typedef __int128 Wide;  // ns x PIT rate overflows 64 bits after a few hours

constexpr Wide kNsPerTickNumerator = static_cast<Wide>(kTickDivisor) * kNsPerSecond;

// Division rounding towards minus infinity, so that times before the epoch tick correctly too.
Wide FloorDiv(Wide a, Wide b) {
  const Wide q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// A time too far off for 64 bits of nanoseconds becomes the farthest one there is: a wait that
// long still ends at the time limit, never (wrapped round) in the past.
std::int64_t Saturated(Wide ns) {
  constexpr Wide kLow = std::numeric_limits<std::int64_t>::min();
  constexpr Wide kHigh = std::numeric_limits<std::int64_t>::max();
  return static_cast<std::int64_t>(std::clamp(ns, kLow, kHigh));
}

}  // namespace

std::int64_t TicksAt(std::int64_t ns) {
  return static_cast<std::int64_t>(FloorDiv(static_cast<Wide>(ns) * kPitHz, kNsPerTickNumerator));
}

std::int64_t TickStartNs(std::int64_t tick) {
  // The smallest ns with ns * kPitHz >= tick * kNsPerTickNumerator: a division rounded up.
  const Wide scaled = static_cast<Wide>(tick) * kNsPerTickNumerator;
  return Saturated(-FloorDiv(-scaled, kPitHz));
}

std::int64_t NanoTicksAt(std::int64_t ns) {
  return static_cast<std::int64_t>(
      FloorDiv(static_cast<Wide>(ns) * kPitHz * kNanoTicksPerTick, kNsPerTickNumerator));
}

std::int64_t NanoTickStartNs(std::int64_t nano_ticks) {
  const Wide scaled = static_cast<Wide>(nano_ticks) * kNsPerTickNumerator;
  return static_cast<std::int64_t>(
      -FloorDiv(-scaled, static_cast<Wide>(kPitHz) * kNanoTicksPerTick));
}

std::int64_t TicksToNs(double ticks) {
  const double ns = ticks * static_cast<double>(kTickDivisor) * static_cast<double>(kNsPerSecond) /
                    static_cast<double>(kPitHz);
  // 2^63 itself is the first double beyond the range; NaN is no length at all.
  constexpr double kBeyond = 9.2233720368547758e18;
  if (std::isnan(ns)) return 0;
  if (ns >= kBeyond) return std::numeric_limits<std::int64_t>::max();
  if (ns <= -kBeyond) return std::numeric_limits<std::int64_t>::min();
  return std::llround(ns);
}

std::int64_t Clock::now_ns() const {
  return host_.now_ns();
}

std::int64_t Clock::TickCount() const {
  return TicksAt(host_.now_ns());
}

TimeOfDay Clock::Now() const {
  std::int64_t ns = host_.time_of_day_ns() % kNsPerDay;
  if (ns < 0) ns += kNsPerDay;
  const std::int64_t centis = ns / 10'000'000;
  return {static_cast<int>(centis / 360'000), static_cast<int>(centis / 6'000 % 60),
          static_cast<int>(centis / 100 % 60), static_cast<int>(centis % 100)};
}

void Clock::WaitTicks(std::int16_t n) {
  const auto count = static_cast<std::uint16_t>(n);
  if (count == 0) return;
  // The n-th change of the count is the start of the n-th tick after the current one.
  WaitUntil(TickStartNs(TickCount() + count));
}

void Clock::WaitSeconds(std::int16_t n) {
  const std::uint32_t count = static_cast<std::uint32_t>(static_cast<std::uint16_t>(n)) * 18u;
  if (count == 0) return;
  WaitUntil(TickStartNs(TickCount() + count));
}

void Clock::WaitUntil(std::int64_t deadline_ns) {
  while (host_.now_ns() < deadline_ns) host_.wait_until(deadline_ns);
}

std::int64_t LocalTimeOfDayNs() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const auto seconds = floor<std::chrono::seconds>(now.time_since_epoch());
  const std::time_t whole = static_cast<std::time_t>(seconds.count());
  std::tm local{};
  localtime_r(&whole, &local);
  const std::int64_t of_day = (local.tm_hour * 60 + local.tm_min) * 60LL + local.tm_sec;
  return of_day * kNsPerSecond +
         duration_cast<nanoseconds>(now.time_since_epoch() - seconds).count();
}

}  // namespace velt
