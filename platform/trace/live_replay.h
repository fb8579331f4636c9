// SPDX-License-Identifier: MIT
#pragma once
// A recording played again live, in the window or the page: each event reaches the game at its
// own time on the host's game clock, the host sleeping (and showing the game) until then. It is
// in namespace velt, not velt::trace, because in the page these functions stand on the stack
// while the game sleeps, and the page's build keeps velt::trace out of what may sleep.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/exit_codes.h"
#include "platform/input_router.h"
#include "platform/output/game_clock.h"
#include "platform/trace/feed.h"

namespace velt {

class LiveReplay {
 public:
  explicit LiveReplay(const std::vector<InputEvent>& events) { feed_.append(events); }

  // A timed wait of the game: sleeps until `deadline_ns` or the next event's time, whichever
  // comes first, and hands over what is due then. `sleep_until(t)` returns once the game's clock
  // may read t.
  template <class SleepUntil>
  void wait_until(std::int64_t deadline_ns, GameClock& clock, InputRouter& router,
                  SleepUntil&& sleep_until) {
    const std::optional<std::int64_t> due = feed_.due_ns();
    const std::int64_t target = due && *due <= deadline_ns ? *due : deadline_ns;
    sleep_until(target);
    clock.reach(target);
    DeliverDue(clock, router);
  }

  // A wait for input: sleeps until the next event and hands it over (after a dump the wait goes
  // on); the run ends when nothing is left.
  template <class SleepUntil>
  void wait_input(GameClock& clock, InputRouter& router, SleepUntil&& sleep_until) {
    for (;;) {
      if (feed_.empty()) router.end(kExitDone, "script finished");
      if (const std::optional<std::int64_t> due = feed_.due_ns()) {
        sleep_until(*due);
        clock.reach(*due);
      }
      const InputEvent event = feed_.take(clock.now());
      Deliver(event, clock.now(), router);
      if (event.kind != InputEvent::Kind::Dump) break;
    }
    DeliverDue(clock, router);
  }

 private:
  static void Deliver(const InputEvent& event, std::int64_t at_ns, InputRouter& router) {
    router.post(event);
    router.hand_over(at_ns);
  }
  // Everything whose time has come, so that keys typed ahead all reach the buffer.
  void DeliverDue(const GameClock& clock, InputRouter& router) {
    while (feed_.due_by(clock.now())) Deliver(feed_.take(clock.now()), clock.now(), router);
  }

  trace::ScriptFeed feed_;
};

}  // namespace velt
