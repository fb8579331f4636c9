// SPDX-License-Identifier: MIT
#pragma once
// A stream buffer that keeps what is written until the stream is flushed, then hands it on all
// at once: the trace and the recording flush after every line, so each line goes out whole.

#include <streambuf>
#include <string>
#include <string_view>

namespace velt::trace {

class PendingBuffer : public std::streambuf {
 protected:
  // Hands the bytes on; false when they could not go. A buffer that is destroyed must call
  // `sync()` itself first, while `send` is still its own.
  virtual bool send(std::string_view bytes) = 0;

  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize size) override;
  int sync() override;

 private:
  std::string pending_;
};

}  // namespace velt::trace
