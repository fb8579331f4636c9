// SPDX-License-Identifier: MIT
#pragma once
// The one way input reaches the game. Every host posts what the player did into this queue, and
// it is handed to the game when the host's wait gives way, by one set of rules for all of them;
// the run's observers (the trace, the recorder) are told of each event as the game gets it.
//
// A host posts live input as it comes (`key`, `pointer`, `press`) or whole events, already
// decided, from a script or a recording (`post`); `hand_over` then gives the game, in one go,
// the keys in their order, then the pointer where it ended up, pressed or moved, then the whole
// events in their order. Pointer moves between two looks of the game are of no account, and a
// press counts where the pointer is when the game reads it, which is where it ended up: so the
// game gets live input exactly as a recording of it gives it again. A close, once handed over,
// ends the run; so does `end`, the host's way to say the input has run out.

#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/host.h"
#include "platform/input_event.h"
#include "platform/run_observer.h"

namespace velt {

class Mouse;

class InputRouter final : public InputSink {
 public:
  // `pc` takes the input (keys into the BIOS buffer, the pointer and presses into the mouse
  // driver), `mouse` is the driver as the game left it.
  InputRouter(InputSink& pc, const Mouse& mouse, RunObservers& observers)
      : pc_(pc), mouse_(mouse), observers_(observers) {}

  // Live input, gathered until the host hands it over. The pointer is in driver coordinates.
  void key(std::uint8_t ascii, std::uint8_t scan) override {
    if (live_) keys_.push_back({ascii, scan});
  }
  void pointer(int x, int y) override {
    if (live_) pointer_ = {x, y};
  }
  void press(int button) override {
    if (live_) presses_.push_back(button);
  }
  // While a script plays in place of the player (a replay), live input counts for nothing.
  void set_live(bool on) { live_ = on; }
  bool live() const { return live_; }
  // From now on `observer` is told of the run (as `Pc::watch`).
  void watch(RunObserver& observer) { observers_.add(observer); }

  // A whole event, handed over as it is, after the live input.
  void post(InputEvent event) { events_.push_back(std::move(event)); }

  // Whether `hand_over` has anything for the game. A pointer back where the game last saw it is
  // nothing, and is forgotten.
  bool ready();
  // Hands everything posted to the game at host time `at_ns`, telling the observers of each
  // event first. Returns whether any of it was input (a key or the mouse). A close ends the run
  // once it is handed over; so does an observer that asks to stop.
  bool hand_over(std::int64_t at_ns);

  // Ends the run: the observers are told why, and the game unwinds (RunEnded). A run that has
  // ended stays ended.
  [[noreturn]] void end(int exit_code, std::string_view why);
  // The program ended by itself with this code (nothing if the run had ended already).
  void finish(int exit_code);
  std::optional<int> ended() const { return ended_; }
  // At every wait: a run that has ended unwinds again, and one whose observer asks to stop
  // ends now.
  void check(bool at_wait);

 private:
  struct Point {
    int x = 0, y = 0;
  };
  std::vector<InputEvent> live_events() const;
  void deliver(const InputEvent& event, std::int64_t at_ns);

  InputSink& pc_;
  const Mouse& mouse_;
  RunObservers& observers_;
  std::vector<Key> keys_;
  std::optional<Point> pointer_;
  std::vector<int> presses_;
  std::deque<InputEvent> events_;
  std::optional<int> ended_;
  bool live_ = true;
};

}  // namespace velt
