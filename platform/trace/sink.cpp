// SPDX-License-Identifier: MIT
#include "platform/trace/sink.h"

#include <stdio_ext.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace velt::trace {

bool StdioSink::write(std::string_view bytes) {
  // Every write is flushed, so the stream's file is where the last one ended.
  const int fd = ::fileno(file_);
  struct stat status {};
  const bool regular = fd >= 0 && ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  const off_t start = regular ? ::lseek(fd, 0, SEEK_CUR) : -1;
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size() &&
      std::fflush(file_) == 0) {
    return true;
  }
  // A full disk or a size limit takes part of a line: the file keeps its whole lines, and what
  // is left in the stream's buffer is not tried again at the exit.
  const int error = errno;
  ::__fpurge(file_);
  if (start >= 0 && ::ftruncate(fd, start) == 0) ::lseek(fd, start, SEEK_SET);
  errno = error;
  return false;
}

Sink& StandardError() {
  static StdioSink sink(stderr);
  return sink;
}

}  // namespace velt::trace
