// SPDX-License-Identifier: MIT
#pragma once
// A recording of a game played in the window or the page: a script that plays it again exactly.
// Its head says when the game began and whether a mouse was offered; every input follows with the
// wait, in billionths of a tick, that brings it to the game at the very moment it came live.
// Each line is written out whole (to a file, or to a stream the host keeps) as it happens, so
// that a crash or a kill leaves what was played, and only the last line can be cut short.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/run_observer.h"
#include "platform/trace/output_file.h"
#include "platform/trace/script.h"
#include "platform/trace/sink.h"

namespace velt::trace {

class Recorder final : public RunObserver {
 public:
  // Empties the file (locked for this game alone as it was opened) and writes the head, saying
  // which program made it (`made_by`, e.g. "velt 0.1.0"). Throws OutputError("cannot write the
  // recording FILE: why") when it cannot; the file at `path` also when another game holds it.
  Recorder(OutputFile file, std::int64_t start_time_of_day_ns, bool mouse,
           const std::string& made_by = "velt");
  // The same into the file at `path`.
  Recorder(const std::string& path, std::int64_t start_time_of_day_ns, bool mouse,
           const std::string& made_by = "velt");
  // Writes to `out`, which outlives the recorder and takes every line whole; `name` is what the
  // messages call it ("the recording in the page"). Throws std::runtime_error("cannot write
  // NAME") when even the head cannot be written.
  Recorder(Sink& out, const std::string& name, std::int64_t start_time_of_day_ns, bool mouse,
           const std::string& made_by = "velt");
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // The event reached the game at host time `at_ns`.
  void record(const ScriptEvent& event, std::int64_t at_ns);
  // Watching the run: every input the game is handed, and a note when it ends by itself. The
  // first failure to write is told to `warnings`, if given, once.
  void on_input(const InputEvent& event, std::int64_t at_ns) override;
  void on_end(int exit_code, std::string_view why) override;
  void tell_failure_to(Sink* warnings) { warnings_ = warnings; }
  // A comment line, e.g. how the game ended.
  void note(const std::string& text);
  // Why the recording stopped being written, once it has (a full disk, say); the game goes on.
  const std::string& failure() const { return failure_; }

 private:
  void write_head(std::int64_t start_time_of_day_ns, bool mouse, const std::string& made_by);
  void write(const std::string& lines);

  std::optional<OutputFile> file_;  // the file, when the recording goes to one
  Sink* out_ = nullptr;             // where it goes: that file, or the sink given
  std::string name_;                // "the recording FILE", for messages
  std::int64_t last_tick_ = 0;
  std::string failure_;
  Sink* warnings_ = nullptr;
};

}  // namespace velt::trace
