// SPDX-License-Identifier: MIT
#pragma once
// Where a run's text goes as it is written: the trace and the recording hand over each line
// whole, and whatever takes it (a file, standard output, the page, a string) sends it on at
// once, so that a crash or a kill loses no line already written.

#include <cstdio>
#include <string>
#include <string_view>

namespace velt::trace {

class Sink {
 public:
  virtual ~Sink() = default;
  // Sends all of `bytes` on; false, with errno saying why, when they could not go.
  virtual bool write(std::string_view bytes) = 0;
};

// A stream the program was started with, `stdout` or `stderr`: every write is flushed.
class StdioSink final : public Sink {
 public:
  explicit StdioSink(std::FILE* file) : file_(file) {}
  bool write(std::string_view bytes) override;

 private:
  std::FILE* file_;
};

// Standard error, where the run's notes and warnings go.
Sink& StandardError();

// What was written, kept.
class StringSink final : public Sink {
 public:
  bool write(std::string_view bytes) override {
    text_ += bytes;
    return true;
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace velt::trace
