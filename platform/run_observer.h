// SPDX-License-Identifier: MIT
#pragma once
// What can watch a run from beside it: the trace, the recorder, a test. An observer registered
// on the PC is told what the game shows and sounds, when it waits for input, every input the
// game is handed and how the run ends. It never routes anything; it may only ask, when its own
// output is lost, that the run end.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/devices/screen.h"
#include "platform/host.h"
#include "platform/input_event.h"

namespace velt {

// A run that must end now, and why ("dump not written").
struct RunStop {
  int exit_code = 0;
  std::string why;
};

class RunObserver {
 public:
  virtual void on_text(TextWriter writer, int row, int column, std::string_view text) {
    (void)writer, (void)row, (void)column, (void)text;
  }
  virtual void on_mode(ScreenMode mode) { (void)mode; }
  // A sound starts; `ticks` is its length as the game asked for it.
  virtual void on_sound(const Sound& sound, double ticks) { (void)sound, (void)ticks; }
  // The program waits for input.
  virtual void on_input_wait() {}
  // The program waits, for input or for time: where a window shows the screen as it now is.
  virtual void on_wait() {}
  // The game was handed this at host time `at_ns`.
  virtual void on_input(const InputEvent& event, std::int64_t at_ns) { (void)event, (void)at_ns; }
  // The run ends with this exit code; `why` says what ended it, empty when the program ended
  // by itself.
  virtual void on_end(int exit_code, std::string_view why) { (void)exit_code, (void)why; }
  // Asked at every wait (`at_wait`) and after everything it was told: a stop when the run must
  // end now.
  virtual std::optional<RunStop> stop(bool at_wait) {
    (void)at_wait;
    return std::nullopt;
  }

 protected:
  ~RunObserver() = default;
};

// The observers of one run, told in the order they were registered.
class RunObservers final : public ScreenObserver {
 public:
  void add(RunObserver& observer) { observers_.push_back(&observer); }

  void on_text(TextWriter writer, int row, int column, std::string_view text) override {
    for (RunObserver* o : observers_) o->on_text(writer, row, column, text);
  }
  void on_mode(ScreenMode mode) override {
    for (RunObserver* o : observers_) o->on_mode(mode);
  }
  void sound(const Sound& sound, double ticks) {
    for (RunObserver* o : observers_) o->on_sound(sound, ticks);
  }
  void input_wait() {
    for (RunObserver* o : observers_) o->on_input_wait();
  }
  void wait() {
    for (RunObserver* o : observers_) o->on_wait();
  }
  void input(const InputEvent& event, std::int64_t at_ns) {
    for (RunObserver* o : observers_) o->on_input(event, at_ns);
  }
  void end(int exit_code, std::string_view why) {
    for (RunObserver* o : observers_) o->on_end(exit_code, why);
  }
  std::optional<RunStop> stop(bool at_wait) {
    for (RunObserver* o : observers_) {
      if (auto stop = o->stop(at_wait)) return stop;
    }
    return std::nullopt;
  }

 private:
  std::vector<RunObserver*> observers_;
};

}  // namespace velt
