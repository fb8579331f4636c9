// SPDX-License-Identifier: MIT
#pragma once
// A file the run writes: the trace, a recording, a dump's file. It is opened without being
// emptied, so that a refusal of another output loses nothing; a FIFO that nobody reads yet is
// waited for, and the player is told what the game waits for. Every one is held against the
// files the run only reads (the data files), and takes the lock that keeps two games from
// writing one file.

#include <sys/stat.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/trace/same_file.h"
#include "platform/trace/sink.h"

namespace velt::trace {

// An output the command line names cannot be made: a bad option, whichever host runs.
class OutputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A reader that leaves a pipe, or a file-size limit reached, fails the write that meets it, as a
// full disk does, instead of ending the program by a signal: called once, at the start.
void TakeWriteSignalsAsFailures();

// The files no output may be (the data files, with what messages call them), for the rest of
// the run.
void KeepFromWriting(std::vector<NamedFile> files);

class OutputFile final : public Sink {
 public:
  // `kind` names it in messages ("trace": "cannot write the trace FILE: why"; empty: the name
  // alone); `notes` hears that a FIFO waits for its reader. Throws OutputError when it cannot be
  // opened, when it is a file kept from writing, and when another game holds its lock (a
  // regular file's advisory lock, the one flock(1) takes: a device or a FIFO holds nothing two
  // games could mix up). A file it made and never wrote to is removed when it is let go, so a
  // run refused after it was opened leaves nothing behind.
  OutputFile(const std::string& path, const std::string& kind, Sink* notes);
  OutputFile(OutputFile&& other) noexcept;
  OutputFile& operator=(OutputFile&&) = delete;
  ~OutputFile() override;

  // Empties the file, unless it is one that holds nothing (a FIFO, a device). Throws OutputError.
  void empty();
  // Writes all of `bytes` at once; false, with errno saying why, when it cannot. A regular file
  // keeps nothing of bytes not all written: it ends after the last whole write.
  bool write(std::string_view bytes) override;

  // "the trace FILE", for messages.
  const std::string& name() const { return name_; }

 private:
  void check_kept_files(const struct stat& opened) const;
  void lock() const;

  int fd_ = -1;
  bool regular_ = false;
  std::string name_;
  std::string made_;  // the path of the file it made, until it is written to
};

}  // namespace velt::trace
