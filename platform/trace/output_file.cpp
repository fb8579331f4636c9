// SPDX-License-Identifier: MIT
#include "platform/trace/output_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/trace/dump.h"
#include "platform/trace/script.h"

namespace velt::trace {
namespace {

// A FIFO opened for writing without a reader would block with nothing said: it is tried without
// waiting first, and only then waited on, once the player knows.
int OpenFifo(const std::string& path, const std::string& kind, Sink* notes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
  }
  if (errno != ENXIO) return -1;
  if (notes != nullptr) {
    notes->write("velt: waiting for a program to read the FIFO " + ShownName(path) +
                 ", where the " + kind + " goes (Ctrl+C gives up)\n");
  }
  int waited = -1;
  do {
    waited = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  } while (waited < 0 && errno == EINTR);
  return waited;
}

}  // namespace

OutputFile::OutputFile(const std::string& path, const std::string& kind, Sink* notes)
    : name_("the " + kind + " " + ShownName(path)) {
  struct stat status {};
  errno = 0;
  if (::stat(path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode)) {
    fd_ = OpenFifo(path, kind, notes);
  } else {
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
  }
  if (fd_ < 0) throw OutputError("cannot write " + name_ + ErrnoReason());
}

OutputFile::OutputFile(OutputFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), name_(std::move(other.name_)) {}

OutputFile::~OutputFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool OutputFile::lock() {
  int result = -1;
  do {
    result = ::flock(fd_, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  return result == 0;
}

void OutputFile::empty() {
  struct stat status {};
  errno = 0;
  if (::fstat(fd_, &status) != 0 || (S_ISREG(status.st_mode) && ::ftruncate(fd_, 0) != 0)) {
    throw OutputError("cannot write " + name_ + ErrnoReason());
  }
}

bool OutputFile::write(std::string_view bytes) {
  errno = 0;
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace velt::trace
