// SPDX-License-Identifier: MIT
#include "platform/trace/sink.h"

#include <cerrno>

namespace velt::trace {

bool StdioSink::write(std::string_view bytes) {
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) return false;
  return std::fflush(file_) == 0;
}

Sink& StandardError() {
  static StdioSink sink(stderr);
  return sink;
}

}  // namespace velt::trace
