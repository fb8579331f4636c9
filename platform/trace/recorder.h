#pragma once
// A recording of a game played in the window or the page: a script that plays it again exactly.
// Its head says when the game began and whether a mouse was offered; every input follows with the
// wait, in billionths of a tick, that brings it to the game at the very moment it came live.
// Each line is written out (to a file, or to a stream the host keeps) as it happens, so that a
// crash or a kill leaves what was played.

#include <cstdint>
#include <fstream>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/run_observer.h"
#include "platform/trace/script.h"

namespace velt::trace {

class Recorder final : public RunObserver {
 public:
  // Opens (and empties) the file and writes the head, saying which program made it (`made_by`,
  // e.g. "velt 0.1.0"). Throws std::runtime_error("cannot write the recording FILE: why") when
  // it cannot.
  Recorder(const std::string& path, std::int64_t start_time_of_day_ns, bool mouse,
           const std::string& made_by = "velt");
  // Writes to `out`, which outlives the recorder and is flushed after every line; `name` is what
  // the messages call it ("the recording in the page"). Throws std::runtime_error("cannot write
  // NAME") when even the head cannot be written.
  Recorder(std::ostream& out, const std::string& name, std::int64_t start_time_of_day_ns,
           bool mouse, const std::string& made_by = "velt");
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // The event reached the game at host time `at_ns`.
  void record(const ScriptEvent& event, std::int64_t at_ns);
  // Watching the run: every input the game is handed, and a note when it ends by itself. The
  // first failure to write is told to `warnings`, if given, once.
  void on_input(const InputEvent& event, std::int64_t at_ns) override;
  void on_end(int exit_code, std::string_view why) override;
  void tell_failure_to(std::ostream* warnings) { warnings_ = warnings; }
  // A comment line, e.g. how the game ended.
  void note(const std::string& text);
  // Why the recording stopped being written, once it has (a full disk, say); the game goes on.
  const std::string& failure() const { return failure_; }

 private:
  void write_head(std::int64_t start_time_of_day_ns, bool mouse, const std::string& made_by);
  void write(const std::string& lines);

  std::string name_;  // "the recording FILE"
  std::ofstream file_;
  std::ostream* out_;  // the file, or the stream given
  std::int64_t last_tick_ = 0;
  std::string failure_;
  std::ostream* warnings_ = nullptr;
};

}  // namespace velt::trace
