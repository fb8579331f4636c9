// SPDX-License-Identifier: MIT
#include "platform/headless/headless_host.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "platform/devices/clock.h"
#include "platform/devices/mouse.h"
#include "platform/devices/screen.h"
#include "platform/input_router.h"
#include "platform/trace/feed.h"
#include "platform/trace/script.h"
#include "platform/trace/trace.h"

namespace velt {

struct HeadlessHost::State {
  explicit State(const HeadlessOptions& given)
      : options(given),
        trace({.echo = given.echo,
               .echo_name = given.echo_name,
               .dump_dir = given.dump_dir,
               .dump_every_wait = given.dump_every_wait,
               .png = given.png},
              [this] { return now; }) {}

  HeadlessOptions options;
  trace::ScriptFeed feed;
  trace::RunTrace trace;
  InputRouter* router = nullptr;
  std::int64_t now = 0;
  std::int64_t start_time_of_day_ns = 0;
  bool mouse = true;

  // Moves the clock forward, never back, ending the run if the script has been silent for
  // longer than the time limit, or at the clock's last tick.
  void Advance(std::int64_t to_ns) {
    const std::int64_t limit = std::min(feed.last_delivery_tick() + options.max_ticks, kLastTick);
    if (TicksAt(to_ns) > limit) {
      now = std::max(now, TickStartNs(limit));
      router->end(kExitBadInput, "time limit");
    }
    now = std::max(now, to_ns);
  }

  // Hands the first event to the program; returns whether it was input (a key or the mouse).
  bool Deliver() {
    router->post(feed.take(now));
    return router->hand_over(now);
  }

  // Everything whose time has come by now, so that keys typed ahead all reach the buffer.
  void DeliverDue() {
    while (feed.due_by(now)) Deliver();
  }
};

HeadlessHost::HeadlessHost(HeadlessOptions options) : state_(std::make_unique<State>(options)) {
  if (options.start_time_of_day_s < 0 || options.start_time_of_day_s >= kSecondsPerDay) {
    throw std::invalid_argument("start time " + std::to_string(options.start_time_of_day_s) +
                                " s is not within a day (0 to 86399)");
  }
  State& s = *state_;
  const trace::Script script = trace::ReadScript(options.script);
  s.feed.append(script.events);
  const trace::RunStart start =
      trace::StartOfRun(script, options.start_time_of_day_s * kNsPerSecond, options.mouse,
                        options.time_of_day_override_ns, options.mouse_override);
  s.start_time_of_day_ns = start.time_of_day_ns;
  s.mouse = start.mouse;
  for (const std::string& note : start.notes) s.trace.line(note);
}

HeadlessHost::~HeadlessHost() = default;

void HeadlessHost::attach(const Screen& screen, const Mouse& mouse, InputRouter& input) {
  // The trace watches the run from the PC's input path, as every observer does.
  state_->trace.attach(screen, mouse);
  state_->router = &input;
  input.watch(state_->trace);
}

std::int64_t HeadlessHost::now_ns() {
  return state_->now;
}

std::int64_t HeadlessHost::time_of_day_ns() {
  return (state_->start_time_of_day_ns + state_->now) % kNsPerDay;
}

void HeadlessHost::wait_until(std::int64_t deadline_ns) {
  State& s = *state_;
  if (s.feed.due_by(deadline_ns)) {
    s.Advance(*s.feed.due_ns());
  } else {
    s.Advance(deadline_ns);
  }
  s.DeliverDue();
}

void HeadlessHost::wait_input() {
  State& s = *state_;
  for (;;) {
    if (s.feed.empty()) s.router->end(kExitDone, "script finished");
    if (const auto due = s.feed.due_ns()) s.Advance(*due);
    if (s.Deliver()) break;
  }
  s.DeliverDue();
}

// What sounds is traced from the PC.
void HeadlessHost::sound(const Sound&) {}

bool HeadlessHost::has_mouse() {
  return state_->mouse;
}

// The mouse driver keeps the pointer's position itself; there is no real pointer to move.
void HeadlessHost::warp_pointer(int, int) {}

const std::vector<std::string>& HeadlessHost::trace() const {
  return state_->trace.lines();
}

void HeadlessHost::add_script(std::string_view lines) {
  state_->feed.append(trace::ParseScript(lines));
}

std::int64_t HeadlessHost::tick() const {
  return TicksAt(state_->now);
}

const std::optional<std::string>& HeadlessHost::output_failure() const {
  return state_->trace.output_failure();
}

}  // namespace velt
