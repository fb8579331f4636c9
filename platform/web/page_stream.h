// SPDX-License-Identifier: MIT
#pragma once
// A stream whose text goes to the page line by line as it is written (`velt_output`): where the
// page keeps the recording of a game and the trace of a run, since a page has no files.

#include <ostream>
#include <streambuf>
#include <string>

namespace velt {

class PageStream final : public std::ostream {
 public:
  explicit PageStream(int channel) : std::ostream(&buffer_), buffer_(channel) {}

 private:
  class Buffer final : public std::streambuf {
   public:
    explicit Buffer(int channel) : channel_(channel) {}
    ~Buffer() override { send(); }

   protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

   private:
    void send();

    int channel_;
    std::string pending_;
  };

  Buffer buffer_;
};

}  // namespace velt
