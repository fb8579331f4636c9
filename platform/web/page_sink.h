// SPDX-License-Identifier: MIT
#pragma once
// Where text goes to the page (`velt_output`), line by line as the trace and the recorder write
// it: the page keeps the recording of a game and the trace of a run, since a page has no files.

#include <string_view>

#include "platform/trace/sink.h"

namespace velt {

class PageSink final : public trace::Sink {
 public:
  explicit PageSink(int channel) : channel_(channel) {}
  bool write(std::string_view bytes) override;

 private:
  int channel_;
};

}  // namespace velt
