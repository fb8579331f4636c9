// SPDX-License-Identifier: MIT
#pragma once
// A stream whose text goes to the page (`velt_output`) at every flush, line by line as the trace
// and the recorder write it: where the page keeps the recording of a game and the trace of a
// run, since a page has no files.

#include <ostream>
#include <string_view>

#include "platform/trace/pending_buffer.h"

namespace velt {

class PageStream final : public std::ostream {
 public:
  explicit PageStream(int channel) : std::ostream(&buffer_), buffer_(channel) {}

 private:
  class Buffer final : public trace::PendingBuffer {
   public:
    explicit Buffer(int channel) : channel_(channel) {}
    ~Buffer() override { sync(); }

   protected:
    bool send(std::string_view bytes) override;

   private:
    int channel_;
  };

  Buffer buffer_;
};

}  // namespace velt
