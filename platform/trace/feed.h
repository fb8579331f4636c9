// SPDX-License-Identifier: MIT
#pragma once
// The events of a script still to come, and when each is due: after its `wait`, counted from the
// tick in which the event before it was delivered, or, without a wait, at the program's next
// input wait. The headless host plays them on its virtual clock, the window replays them on the
// real one.

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "platform/trace/script.h"

namespace velt::trace {

class ScriptFeed {
 public:
  void append(const std::vector<ScriptEvent>& events);

  bool empty() const { return events_.empty(); }
  const ScriptEvent& front() const { return events_.front(); }
  // The host time the first event is due at; none when it waits for an input wait, or when
  // nothing is left. An event due past the clock's last tick (kLastTick) is due at the start of
  // the tick after it.
  std::optional<std::int64_t> due_ns() const;
  // The first event has a time, and it has come by `ns`.
  bool due_by(std::int64_t ns) const;
  // Takes the first event, delivered at host time `now_ns`.
  ScriptEvent take(std::int64_t now_ns);
  // The tick of the last delivery (0 before the first).
  std::int64_t last_delivery_tick() const { return last_delivery_tick_; }

 private:
  std::deque<ScriptEvent> events_;
  std::int64_t last_delivery_tick_ = 0;
};

}  // namespace velt::trace
