// SPDX-License-Identifier: MIT
#pragma once
// The host for tests, replays and screenshots: a virtual clock and a script of inputs. What a
// player would see and hear is traced by a RunTrace watching the PC, as in every host.
// docs/headless.md has the script and trace formats.
//
// A test plays a script like this:
//
//   HeadlessHost host({.script = "key h\nwait 40\nkey space\n"});
//   Pc pc(host);
//   trace::RunTrace trace({}, [&host] { return host.now_ns(); });
//   pc.watch(trace);
//   const int code = RunToEnd(pc, [&] { return RunGame(pc, {.data_dirs = {dir}}); });
//   // trace.lines() holds "000000 mode graphics", "000012 text 23 6 \"...\"", ... "end 0 ..."
//   // pc.screen holds the last screen; ScreenText(pc.screen) reads it as text.
//
// The clock starts at 0 and moves only when the program waits, so a whole game takes
// milliseconds, and the same script, start time, mouse option and data files give the same
// trace and dumps, byte for byte.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/exit_codes.h"
#include "platform/host.h"
#include "platform/trace/script_source.h"

namespace velt {

class Screen;

// A run that goes on this long after the last scripted input ends with exit code 2 (an hour).
inline constexpr std::int64_t kDefaultMaxTicks = 18 * 3600;

struct HeadlessOptions {
  std::string script{};  // the script's text (see docs/headless.md)
  // The start time of day and the mouse, unless the script's `time` and `mouse` lines say
  // otherwise.
  std::optional<std::int64_t> start_time_of_day_s{};  // none: 12:00:00
  bool mouse = true;                                  // false: play as without a mouse driver
  // Given on the command line: these win over the script's lines, and the trace says so.
  std::optional<std::int64_t> time_of_day_override_ns{};
  std::optional<bool> mouse_override{};
  // A run that goes on this long after the last scripted input ends with exit code 2.
  std::int64_t max_ticks = kDefaultMaxTicks;
};

class HeadlessHost final : public Host {
 public:
  // Plays a script already opened.
  explicit HeadlessHost(OpenedScript script, std::int64_t max_ticks = kDefaultMaxTicks);
  // Opens the script first: throws std::invalid_argument with the line number and a clear
  // message for a bad script or a start time outside the day.
  explicit HeadlessHost(const HeadlessOptions& options);
  ~HeadlessHost() override;

  void attach(const Screen& screen, const Mouse& mouse, InputRouter& input) override;
  std::int64_t now_ns() override;
  std::int64_t time_of_day_ns() override;
  void wait_until(std::int64_t deadline_ns) override;
  void wait_input() override;
  void sound(const Sound& sound) override;
  bool has_mouse() override;
  void warp_pointer(int x, int y) override;

  // What the trace is to say before the run: the script's lines the command line overrode.
  const std::vector<std::string>& notes() const;
  // More script lines, appended to what is still to come (throws like the constructor).
  void add_script(std::string_view lines);
  std::int64_t tick() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace velt
