// SPDX-License-Identifier: MIT
#pragma once
// The trace of a run, as every host writes it: what a player would see and hear, each line
// starting with the tick it happened in, and the numbered screen dumps. The headless host writes
// it on its virtual clock, the window on the game's clock, and for the same input the two agree
// line by line. docs/headless.md describes the lines.

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/run_observer.h"
#include "platform/trace/dump_folder.h"
#include "platform/trace/output_file.h"
#include "platform/trace/sink.h"

namespace velt {
class Screen;
class Mouse;
}  // namespace velt

namespace velt::trace {

struct TraceOptions {
  Sink* echo = nullptr;                 // if set, every line is written here as it happens
  std::string echo_name = "the trace";  // what `echo` writes to, for the message if it fails
  bool keep = true;                     // keep the lines, for `lines()`
  std::string dump_dir{};               // where dumps go; empty: no dump files are written
  bool dump_every_wait = false;         // dump at every input wait, not only on the script's `dump`
  bool png = false;                     // also write PNG pictures of the dumps
  // The dump whose number is the first to need a fifth digit; from it on, all have one more.
  int wider_dump_numbers_at = 10'000;
};

class RunTrace final : public RunObserver {
 public:
  // `now` reads the host's clock, for the tick of each line. Throws OutputError when the dump
  // folder could not be made (it is made with the first dump).
  RunTrace(TraceOptions options, std::function<std::int64_t()> now);

  // What the dumps show (the PC's screen and mouse).
  void attach(const Screen& screen, const Mouse& mouse);

  // Never throws: a line may be traced where the run cannot be ended. A lost output ends the run
  // at its next wait instead (`stop`).
  void line(const std::string& text);

  void on_text(TextWriter writer, int row, int column, std::string_view text) override;
  void on_mode(ScreenMode mode) override;
  void on_sound(const Sound& sound, double ticks) override;
  // Traced, and dumped with `dump_every_wait`.
  void on_input_wait() override;
  void on_input(const InputEvent& event, std::int64_t at_ns) override;
  // The end line, with why when there is a why.
  void on_end(int exit_code, std::string_view why) override;
  // A dump not written stops the run at once; a trace not written, at the next wait.
  std::optional<RunStop> stop(bool at_wait) override;

  // Why the trace or a dump could not be written, once that has happened.
  const std::optional<std::string>& output_failure() const { return output_failure_; }

  const std::vector<std::string>& lines() const { return lines_; }

 private:
  void dump(const std::string& name);

  TraceOptions options_;
  std::function<std::int64_t()> now_;
  const Screen* screen_ = nullptr;
  const Mouse* mouse_ = nullptr;
  std::vector<std::string> lines_;
  std::optional<std::string> output_failure_;
  bool dump_failed_ = false;
  bool echo_failed_ = false;  // nothing more is sent where it cannot go
  int dumps_ = 0;
  std::optional<DumpFolder> dump_folder_;  // none: no dump files are written
};

}  // namespace velt::trace
