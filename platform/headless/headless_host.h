#pragma once
// The host for tests, replays and screenshots: a virtual clock, a script of inputs, a trace of
// what a player would see and hear, and screen dumps.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"

namespace velt {

struct HeadlessOptions {
  std::string script;                   // the script's text (see docs/headless.md)
  std::int64_t start_time_of_day_s = 12 * 3600;  // 12:00:00
  bool mouse = true;                    // false: play as without a mouse driver
  std::string dump_dir;                 // where dumps go; empty: no dump files are written
  bool dump_every_wait = false;         // dump at every input wait, not only on `dump`
  bool png = false;                     // also write PNG pictures of the dumps
  std::int64_t max_ticks = 18 * 3600;   // a run that goes on longer ends with exit code 2
};

class HeadlessHost final : public Host {
 public:
  // Throws std::invalid_argument with the line number and a clear message for a bad script.
  explicit HeadlessHost(HeadlessOptions options);
  ~HeadlessHost() override;

  void attach(const Screen& screen, const Mouse& mouse, InputSink& input) override;
  std::int64_t now_ns() override;
  std::int64_t time_of_day_ns() override;
  void wait_until(std::int64_t deadline_ns) override;
  void wait_input() override;
  void sound(const Sound& sound) override;
  bool has_mouse() override;
  void warp_pointer(int x, int y) override;
  void finish(int exit_code) override;
  void on_text(TextWriter writer, int row, int column, std::string_view text) override;
  void on_mode(ScreenMode mode) override;

  // The trace so far, one line per event, each starting with its tick.
  const std::vector<std::string>& trace() const;
  void write_trace(std::ostream& out) const;
  // More script lines, appended to what is still to come.
  void add_script(std::string_view lines);
  std::int64_t tick() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace velt
