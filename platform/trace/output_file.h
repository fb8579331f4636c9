// SPDX-License-Identifier: MIT
#pragma once
// A file the command line names for the run to write, the trace or a recording. It is opened
// without being emptied, so that a refusal of another output loses nothing; a FIFO that nobody
// reads yet is waited for, and the player is told what the game waits for.

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "platform/trace/sink.h"

namespace velt::trace {

// An output the command line names cannot be made: a bad option, whichever host runs.
class OutputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class OutputFile final : public Sink {
 public:
  // `kind` names it in messages ("trace": "cannot write the trace FILE: why"); `notes` hears
  // that a FIFO waits for its reader. Throws OutputError when it cannot be opened.
  OutputFile(const std::string& path, const std::string& kind, Sink* notes);
  OutputFile(OutputFile&& other) noexcept;
  OutputFile& operator=(OutputFile&&) = delete;
  ~OutputFile() override;

  // Keeps every other game from writing the file while this one does: an advisory lock, the one
  // flock(1) takes; false when another holds it.
  bool lock();
  // Empties the file, unless it is one that holds nothing (a FIFO, a device). Throws OutputError.
  void empty();
  // Writes all of `bytes` at once; false, with errno saying why, when it cannot.
  bool write(std::string_view bytes) override;

  // "the trace FILE", for messages.
  const std::string& name() const { return name_; }

 private:
  int fd_ = -1;
  std::string name_;
};

}  // namespace velt::trace
