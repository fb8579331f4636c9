// SPDX-License-Identifier: MIT
#pragma once
// A script or a recording as a source of input for the PC: each event is due at its own time on
// the host's clock (after its `wait`) or at the program's next input wait, and is handed to the
// game through the input router when its time has come. It serves every host alike: the headless
// host jumps its virtual clock to the next due time, the window and the page sleep until it.
//
// In namespace velt, not velt::trace: in the page the waits below stand on the stack while the
// game sleeps, and the page's build keeps velt::trace out of what may sleep.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/exit_codes.h"
#include "platform/input_router.h"
#include "platform/trace/feed.h"
#include "platform/trace/script.h"

namespace velt {

class ScriptSource {
 public:
  ScriptSource() = default;
  explicit ScriptSource(trace::ScriptReader reader) { append(std::move(reader)); }
  explicit ScriptSource(const std::vector<InputEvent>& events) { feed_.append(events); }

  // More events, after everything still to come.
  void append(trace::ScriptReader more) { readers_.push_back(std::move(more)); }

  // Nothing is left to hand over.
  bool finished();
  // The host time the next event is due at; none when it waits for an input wait, or when
  // nothing is left.
  std::optional<std::int64_t> due_ns();
  // The tick in which the last event was handed over (0 before the first).
  std::int64_t last_delivery_tick() const { return feed_.last_delivery_tick(); }

  // A timed wait of the game: it ends at `deadline_ns`, or at the next event's time when that
  // comes first, and what is due then is handed over. `reach(t)` moves the host's clock to t (a
  // jump, or a sleep) and returns the host's time then.
  template <class Reach>
  void timed_wait(std::int64_t deadline_ns, InputRouter& router, Reach&& reach) {
    const std::optional<std::int64_t> due = due_ns();
    hand_over_due(reach(due && *due <= deadline_ns ? *due : deadline_ns), router);
  }

  // A wait for input: the events one by one, each at its time (an event without a wait at
  // once), until one is input; a dump lets the wait go on. The run ends when nothing is left.
  // `reach(t)` as above; `now()` is the host's time.
  template <class Reach, class Now>
  void input_wait(InputRouter& router, Reach&& reach, Now&& now) {
    std::int64_t at = now();
    for (;;) {
      if (finished()) router.end(kExitDone, "script finished");
      if (const std::optional<std::int64_t> due = due_ns()) at = reach(*due);
      if (hand_over_next(at, router)) break;
    }
    hand_over_due(at, router);
  }

  // Hands over the next event at host time `at_ns`; whether it was input (a key or the mouse).
  bool hand_over_next(std::int64_t at_ns, InputRouter& router);
  // Everything whose time has come by `at_ns`, so that keys typed ahead all reach the buffer.
  void hand_over_due(std::int64_t at_ns, InputRouter& router);

 private:
  // The feed holds the next event only; the rest is still text in the readers.
  void fill();

  trace::ScriptFeed feed_;
  std::deque<trace::ScriptReader> readers_;
};

// A script or a recording opened for a run, as every entry opens one (the command line's
// --script and --replay, the page, a test).
struct OpenedScript {
  trace::ScriptReader reader;
  trace::RunStart start;
};

// The time of day a run starts at when neither its script nor its player says.
inline constexpr std::int64_t kDefaultStartNs = 12 * 3600 * 1'000'000'000LL;  // 12:00:00

// Reads `text` through once, refusing it (std::invalid_argument, the message starting with
// `name` when given) for its first bad line; the run starts at the script's `time` and `mouse`
// where `time` and `mouse` do not say otherwise, else at `default_time_ns` and `default_mouse`.
OpenedScript OpenScript(std::string text, std::string_view name,
                        std::optional<std::int64_t> time = std::nullopt,
                        std::optional<bool> mouse = std::nullopt,
                        std::int64_t default_time_ns = kDefaultStartNs, bool default_mouse = true);

}  // namespace velt
