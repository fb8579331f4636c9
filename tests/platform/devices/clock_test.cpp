// SPDX-License-Identifier: MIT
// Tick arithmetic and the waits, on a virtual clock.
#include "platform/devices/clock.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/fake_host.h"
#include "platform/pc.h"

namespace velt {
namespace {

using testing::FakeHost;

// Pins the conversions between host nanoseconds and timer ticks, then the waits built on them. The
// fake host's time moves only when a test sets it or a wait advances it, so end times are compared
// to the nanosecond. The rule throughout is that a wait of n ends at the start of the nth tick
// after the current one, whatever the phase. Finer tick units and the time of day follow.
TEST(TickMath, TickStartIsTheFirstNanosecondOfItsTick) {
  for (const std::int64_t k : {0LL, 1LL, 2LL, 17LL, 18LL, 1000LL, 1573040LL, 400'000'000LL}) {
    const std::int64_t start = TickStartNs(k);
    EXPECT_EQ(TicksAt(start), k) << k;
    EXPECT_EQ(TicksAt(start - 1), k - 1) << k;
  }
}

TEST(TickMath, RateIsTheTimersWithoutDrift) {
  EXPECT_EQ(TicksAt(1'000'000'000), 18);
  EXPECT_EQ(TicksAt(3'600'000'000'000), 65543);  // 3600 x 18.2065
  // A day of ticks, the BIOS's 1573040, lands within one tick of midnight.
  EXPECT_EQ(TicksAt(86'400'000'000'000), 1573042);
  // The first tick change falls between two nanoseconds. A tick's start rounds up, so that it lies
  // inside the tick, while a duration rounds down, hence the difference of one.
  EXPECT_EQ(TickStartNs(1), 54'925'402);
  EXPECT_EQ(TicksToNs(1.0), 54'925'401);
  EXPECT_EQ(TicksToNs(0.4), 21'970'160);
  // Rounds down, not towards zero: the nanosecond before 0 belongs to tick -1.
  EXPECT_EQ(TicksAt(-1), -1);
}

TEST(TickMath, TimesBeyondSixtyFourBitsStayFarOff) {
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  // At about 54.9 million ns a tick this comes to some 9.227e18, just past the 64-bit limit of
  // 9.223e18, so it must stick at the limit and not wrap.
  EXPECT_EQ(TickStartNs(168'000'000'000), kMax);
  EXPECT_EQ(TickStartNs(kMax), kMax);
  EXPECT_EQ(TickStartNs(-168'000'000'000), kMin);
  EXPECT_EQ(TicksToNs(1e30), kMax);
  EXPECT_EQ(TicksToNs(-1e30), kMin);
  EXPECT_EQ(TicksToNs(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_GT(TicksAt(kMax), 0);
}

class Waits : public ::testing::Test {
 protected:
  // Declared before the clock, which is built on it; members are initialised in this order.
  FakeHost host;
  Clock clock{host};
};

TEST_F(Waits, ZeroReturnsAtOnce) {
  host.now = 12345;
  clock.WaitTicks(0);
  clock.WaitSeconds(0);
  EXPECT_EQ(host.now, 12345);
  EXPECT_EQ(host.wait_until_calls, 0);
}

TEST_F(Waits, WaitEndsExactlyAtTheNthTickChange) {
  struct Case {
    std::int64_t start_ns;
    std::int16_t ticks;
  };
  for (const Case c : {Case{0, 1},
                       {TickStartNs(5), 3},
                       {TickStartNs(5) - 1, 3},
                       {TickStartNs(7) + 30'000'000, 10}}) {
    host.now = c.start_ns;
    clock.WaitTicks(c.ticks);
    // Counts tick changes, not elapsed time: one nanosecond before tick 5 it is still tick 4, so 3
    // ticks end at the start of 7, not 8.
    EXPECT_EQ(host.now, TickStartNs(TicksAt(c.start_ns) + c.ticks)) << c.start_ns;
  }
}

TEST_F(Waits, WaitLastsBetweenNMinusOneAndNPeriodsByPhase) {
  const double period = static_cast<double>(kTickDivisor) * 1e9 / static_cast<double>(kPitHz);
  struct Case {
    std::int64_t start_ns;
    double periods;
  };
  // Just after a change the wait is n whole periods; just before one it is barely n - 1.
  for (const Case c : {Case{TickStartNs(100), 5.0},
                       {TickStartNs(200) - 1, 4.0},
                       {TickStartNs(300) + TickStartNs(1) / 2, 4.5}}) {
    host.now = c.start_ns;
    clock.WaitTicks(5);
    // The tolerance of 2 ns takes up the rounding of tick starts and the single nanosecond before
    // tick 200.
    EXPECT_NEAR(static_cast<double>(host.now - c.start_ns), c.periods * period, 2.0) << c.start_ns;
  }
}

TEST_F(Waits, SecondsAreEighteenTicks) {
  host.now = TickStartNs(50) + 1000;
  clock.WaitSeconds(1);
  EXPECT_EQ(host.now, TickStartNs(68));
  host.now = TickStartNs(50) + 1000;
  clock.WaitTicks(18);
  EXPECT_EQ(host.now, TickStartNs(68));
}

TEST_F(Waits, CountsAreUnsignedSixteenBit) {
  clock.WaitTicks(-1);  // 65535 ticks
  EXPECT_EQ(host.now, TickStartNs(65535));
  host.now = 0;
  // 65535 x 18 is 1,179,630 ticks; cut to 16 bits it would be 65,518.
  clock.WaitSeconds(-1);  // 65535 x 18 as 32 bits, not wrapped to 16
  EXPECT_EQ(host.now, TickStartNs(65535LL * 18));
}

TEST(WaitsOnThePc, InputDuringAWaitIsBufferedAndDoesNotEndIt) {
  FakeHost host;
  Pc pc(host);
  // Falls due at tick 2, inside the wait, so the key must be kept while the wait runs on to tick
  // 5.
  host.InputAt(TickStartNs(2), [](InputSink& s) { s.key('a', 30); });
  pc.clock.WaitTicks(5);
  EXPECT_TRUE(pc.keyboard.KeyWaiting());
  EXPECT_EQ(host.now, TickStartNs(5));
}

// A recording writes host times as billionths of a tick; each must come back to the nanosecond.
TEST(NanoTicks, EveryHostTimeComesBackExactly) {
  for (const std::int64_t ns : {0LL, 1LL, 2LL, 54'925'000LL, 54'925'491LL, 999'999'999LL,
                                3'600'000'000'123LL, 86'400'000'000'000LL * 3 + 7}) {
    // A nanosecond spans about 18 of these units, so no two nanoseconds share a number and the way
    // back can be exact.
    EXPECT_EQ(NanoTickStartNs(NanoTicksAt(ns)), ns) << ns;
  }
  for (std::int64_t ns = 1'000'000'000; ns < 1'000'100'000; ns += 7) {
    // Asserts, so a broken conversion reports once and not for thousands of steps.
    ASSERT_EQ(NanoTickStartNs(NanoTicksAt(ns)), ns) << ns;
  }
  for (const std::int64_t tick : {0LL, 1LL, 18LL, 64'800LL, 1'000'000'000LL}) {
    EXPECT_EQ(NanoTickStartNs(tick * kNanoTicksPerTick), TickStartNs(tick)) << tick;
    EXPECT_EQ(NanoTicksAt(TickStartNs(tick)) / kNanoTicksPerTick, tick) << tick;
  }
}

TEST_F(Waits, TimeOfDayComesFromTheHost) {
  // 13:45:07 is 49,507 seconds after midnight, and the 990,000,000 ns on top make 99 hundredths.
  host.time_of_day_start_ns = ((13LL * 60 + 45) * 60 + 7) * 1'000'000'000 + 990'000'000;
  const TimeOfDay t = clock.Now();
  EXPECT_EQ(t.hours, 13);
  EXPECT_EQ(t.minutes, 45);
  EXPECT_EQ(t.seconds, 7);
  EXPECT_EQ(t.hundredths, 99);
}

}  // namespace
}  // namespace velt
