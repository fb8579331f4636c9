// SPDX-License-Identifier: MIT
#include "platform/live/live_host.h"

#include <algorithm>

#include "platform/devices/clock.h"
#include "platform/exit_codes.h"

namespace velt {

LiveHost::LiveHost(LiveOptions options, std::int64_t (*monotonic_ns)(),
                   std::int64_t (*local_time_ns)())
    : monotonic_(monotonic_ns),
      epoch_ns_(monotonic_ns()),
      start_time_of_day_ns_(options.time_of_day_ns ? *options.time_of_day_ns : local_time_ns()),
      mouse_on_(options.mouse),
      speed_(options.speed),
      clock_(options.speed),
      replay_(std::move(options.replay)) {}

void LiveHost::attach(const Screen& screen, const Mouse& mouse, InputRouter& input) {
  screen_ = &screen;
  mouse_ = &mouse;
  router_ = &input;
  router_->set_live(!replay_);
}

std::int64_t LiveHost::time_of_day_ns() {
  return (start_time_of_day_ns_ + clock_.now()) % kNsPerDay;
}

void LiveHost::wait_until(std::int64_t deadline_ns) {
  if (replay_) {
    replay_->timed_wait(deadline_ns, *router_, [this](std::int64_t t) { return sleep_to(t); });
    return;
  }
  deadline_ = deadline_ns;
  for (;;) {
    refresh();
    poll();
    if (hand_over(deadline_ns)) return;
    if (clock_.scaled(real_ns()) >= deadline_ns) {
      clock_.reach(deadline_ns);
      return;
    }
    sleep(clock_.real(deadline_ns));
  }
}

void LiveHost::wait_input() {
  if (replay_) {
    replay_->input_wait(
        *router_, [this](std::int64_t t) { return sleep_to(t); }, [this] { return clock_.now(); });
    return;
  }
  deadline_.reset();
  for (;;) {
    refresh();
    poll();
    if (hand_over(std::nullopt)) return;
    sleep(std::nullopt);
  }
}

std::int64_t LiveHost::sleep_to(std::int64_t scaled_ns) {
  for (;;) {
    refresh();
    poll();
    if (clock_.scaled(real_ns()) >= scaled_ns) break;
    sleep(clock_.real(scaled_ns));
  }
  clock_.reach(scaled_ns);
  return clock_.now();
}

// What came in during this wait goes to the game now, at the time the game's clock gives it.
// A pointer that came back to where it was is nothing for the game: the wait goes on.
bool LiveHost::hand_over(std::optional<std::int64_t> deadline_ns) {
  if (router_ == nullptr || !router_->ready()) return false;
  return router_->hand_over(clock_.input_at(real_ns(), deadline_ns));
}

// Tones are timed on the game's clock and played in real time: shorter while the clock runs
// faster, at their own pitch.
void LiveHost::sound(const Sound& sound) {
  Sound real = sound;
  real.start_ns = clock_.real(sound.start_ns);
  real.length_ns = sound.length_ns / clock_.speed();
  play(real, real_ns());
}

// Only the player's own pointer moves with the game's; a replay leaves it alone.
void LiveHost::warp_pointer(int x, int y) {
  if (mouse_on_ && screen_ != nullptr && !replaying()) move_real_pointer(x, y);
}

HostKey LiveHost::key_down(int usage, KeyMods mods, bool repeat) {
  const HostKey key = HostKeyFor(usage, mods, replaying());
  if (key == HostKey::FastForward && !repeat) fast_forward(true);
  if (key == HostKey::StopReplay) stop_replay();
  return key;
}

void LiveHost::stop_replay() {
  if (replaying()) router_->end(kExitDone, "replay stopped");
}

void LiveHost::key_up(int usage) {
  if (HostKeyFor(usage, {}, replaying()) == HostKey::FastForward) fast_forward(false);
}

void LiveHost::fast_forward(bool held) {
  clock_.set_speed(real_ns(), held ? std::max(speed_, GameClock::kFastForward) : speed_);
}

void LiveHost::key(Key typed) {
  if (router_ != nullptr) router_->key(typed.ascii, typed.scan);
}

void LiveHost::pointer(int x, int y) {
  if (mouse_on_ && router_ != nullptr) router_->pointer(x, y);
}

void LiveHost::press(int button) {
  if (mouse_on_ && button >= 0 && router_ != nullptr) router_->press(button);
}

void LiveHost::close() {
  if (router_->live()) {
    hand_over(deadline_);
    InputEvent close;
    close.kind = InputEvent::Kind::Close;
    router_->post(close);
    router_->hand_over(clock_.input_at(real_ns(), deadline_));
  }
  router_->end(kExitDone, "window closed");  // a close handed over has ended the run already
}

}  // namespace velt
