// SPDX-License-Identifier: MIT
#include "platform/trace/feed.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/devices/clock.h"
#include "platform/trace/script.h"

namespace velt::trace {
namespace {

ScriptEvent KeyAfter(std::int64_t delay) {
  ScriptEvent event = ReadScript("key x\n").events[0];
  event.delay = delay;
  return event;
}

// The feed's sums at the ends of the clock's range: a wait as long as a script can make it,
// after a delivery at the last tick, comes out just past that tick (where a run ends), never
// wrapped round to a time before it; within the range every wait lands where it says.
TEST(ScriptFeed, DueTimesStayInTheClockRange) {
  struct Case {
    std::int64_t delivered_tick;
    std::int64_t delay;
    std::int64_t due_tick;
  };
  const Case cases[] = {
      {0, 0, 0},
      {0, kLongestDelay, kLongestDelay / kNanoTicksPerTick},
      {kLastTick - 1, kNanoTicksPerTick, kLastTick},
      {kLastTick - 1, 2 * kNanoTicksPerTick, kLastTick + 1},
      {kLastTick, kLongestDelay, kLastTick + 1},
      {kLastTick, 1, kLastTick},
      {kLastTick, kNanoTicksPerTick, kLastTick + 1},
      {kLastTick, 0, kLastTick},
      {1'000'000'000, 1'000'000'000 * kNanoTicksPerTick, 2'000'000'000},
  };
  for (const Case& c : cases) {
    ScriptFeed feed;
    feed.append({KeyAfter(0), KeyAfter(c.delay)});
    feed.take(TickStartNs(c.delivered_tick));
    ASSERT_EQ(feed.last_delivery_tick(), c.delivered_tick);
    const std::optional<std::int64_t> due = feed.due_ns();
    ASSERT_TRUE(due.has_value());
    EXPECT_EQ(TicksAt(*due), c.due_tick) << c.delivered_tick << " + " << c.delay;
    EXPECT_GE(*due, TickStartNs(c.delivered_tick)) << c.delivered_tick << " + " << c.delay;
  }
}

}  // namespace
}  // namespace velt::trace
