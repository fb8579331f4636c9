// SPDX-License-Identifier: MIT
#pragma once
// The half of a host that the window and the page share: the game's clock on real time, the
// hand-over of input at the moment the game gets it, fast-forward's rescaling of time and sound,
// the host keys, and a replay played as a script source in place of the player's input. A
// backend (the SDL window, the page's canvas) only polls its events, sleeps, shows frames and
// plays samples.

#include <cstdint>
#include <optional>
#include <utility>

#include "platform/host.h"
#include "platform/input_router.h"
#include "platform/keys/host_keys.h"
#include "platform/output/game_clock.h"
#include "platform/trace/script_source.h"

namespace velt {

struct LiveOptions {
  bool mouse = true;  // false: play as without a mouse driver
  int speed = 1;      // the game's clock runs this many times faster (1 to 16; 4 at least on Tab)
  std::optional<std::int64_t> time_of_day_ns{};  // at the start; none: the real one
  // Played in place of the player's input, who keeps only the host keys (Esc stops it).
  std::optional<ScriptSource> replay{};
};

class LiveHost : public Host {
 public:
  void attach(const Screen& screen, const Mouse& mouse, InputRouter& input) final;
  std::int64_t now_ns() final { return clock_.now(); }
  std::int64_t time_of_day_ns() final;
  void wait_until(std::int64_t deadline_ns) final;
  void wait_input() final;
  void sound(const Sound& sound) final;
  bool has_mouse() final { return mouse_on_; }
  void warp_pointer(int x, int y) final;

 protected:
  // `monotonic_ns` is the backend's steady clock (real time counts from now), `local_time_ns`
  // its local time of day.
  LiveHost(LiveOptions options, std::int64_t (*monotonic_ns)(), std::int64_t (*local_time_ns)());
  ~LiveHost() override = default;

  // The backend's part. Shows the screen (and the pointer, when given) if that changed.
  virtual void show(const Screen& screen, const Mouse* mouse) = 0;
  // Handles every event that is waiting, without blocking.
  virtual void poll() = 0;
  // Sleeps until real time `real_ns` (none: until there is something to do) or an event comes,
  // and handles what came.
  virtual void sleep(std::optional<std::int64_t> until_ns) = 0;
  // Plays a sound, its times real (`real_now_ns` is real time now).
  virtual void play(const Sound& sound, std::int64_t real_now_ns) = 0;
  // Moves the player's own pointer to driver point (x, y); only while the player plays.
  virtual void move_real_pointer(int x, int y) = 0;

  // What the backend's events call. Real time since the host began:
  std::int64_t real_ns() const { return monotonic_() - epoch_ns_; }
  std::int64_t epoch_ns() const { return epoch_ns_; }  // on the backend's clock
  // A key went down (or repeats): the host keys are done here, and the rest is the backend's
  // to type (Game) or to do (Fullscreen).
  HostKey key_down(int usage, KeyMods mods, bool repeat);
  void key_up(int usage);
  // The fast-forward key (or a button for it) held or let go; also when the focus went away.
  void fast_forward(bool held);
  // Esc in a replay, or a control for it: the replay ends (nothing while the player plays).
  void stop_replay();
  // The player's input for the game, gathered until the wait hands it over (nothing during a
  // replay, nothing of the mouse without one).
  void key(Key typed);
  void pointer(int x, int y);
  void press(int button);
  // The window was closed or Ctrl+C pressed: what came before goes first, then the close.
  [[noreturn]] void close();

  const Screen* screen() const { return screen_; }
  bool replaying() const { return router_ != nullptr && !router_->live(); }
  int speed() const { return speed_; }

 private:
  void refresh() { show(*screen_, mouse_on_ ? mouse_ : nullptr); }
  bool hand_over(std::optional<std::int64_t> deadline_ns);
  // Sleeps until `scaled_ns` on the game's scale, showing the game and handling events.
  std::int64_t sleep_to(std::int64_t scaled_ns);

  std::int64_t (*monotonic_)();
  std::int64_t epoch_ns_;
  std::int64_t start_time_of_day_ns_;
  bool mouse_on_;
  int speed_;
  GameClock clock_;
  std::optional<ScriptSource> replay_;
  const Screen* screen_ = nullptr;
  const Mouse* mouse_ = nullptr;
  InputRouter* router_ = nullptr;
  std::optional<std::int64_t> deadline_;  // of the wait the game is in; none: a wait for input
};

}  // namespace velt
