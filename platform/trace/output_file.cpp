// SPDX-License-Identifier: MIT
#include "platform/trace/output_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <utility>

#include "platform/trace/dump.h"
#include "platform/trace/script.h"

namespace velt::trace {
namespace {

std::vector<NamedFile>& KeptFiles() {
  static std::vector<NamedFile> files;
  return files;
}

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

void TakeWriteSignalsAsFailures() {
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
}

void KeepFromWriting(std::vector<NamedFile> files) {
  KeptFiles() = std::move(files);
}

OutputFile::OutputFile(const std::string& path, const std::string& kind, Sink* notes)
    : name_(kind.empty() ? ShownName(path) : "the " + kind + " " + ShownName(path)) {
  struct stat status {};
  errno = 0;
  if (::stat(path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode)) {
    fd_ = OpenFifo(path, kind, notes);
  } else {
    // Made here, or there already (or a link to where it is to be made).
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd_ >= 0) {
      made_ = path;
    } else if (errno == EEXIST) {
      fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
    }
  }
  if (fd_ < 0) throw OutputError("cannot write " + name_ + ErrnoReason());
  // Opened, not yet written: a refusal now costs the file nothing.
  try {
    if (::fstat(fd_, &status) != 0) throw OutputError("cannot write " + name_ + ErrnoReason());
    regular_ = S_ISREG(status.st_mode);
    if (regular_) check_kept_files(status);
    lock();
  } catch (...) {
    ::close(fd_);
    if (!made_.empty()) ::unlink(made_.c_str());
    throw;
  }
}

OutputFile::OutputFile(OutputFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      regular_(other.regular_),
      name_(std::move(other.name_)),
      made_(std::exchange(other.made_, {})) {}

OutputFile::~OutputFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!made_.empty()) ::unlink(made_.c_str());
}

// The file opened is compared, whatever path or link led to it.
void OutputFile::check_kept_files(const struct stat& opened) const {
  for (const NamedFile& kept : KeptFiles()) {
    struct stat status {};
    if (::stat(kept.path.c_str(), &status) == 0 && status.st_dev == opened.st_dev &&
        status.st_ino == opened.st_ino) {
      throw OutputError(name_ + " is the same file as " + kept.option + " " + ShownName(kept.path) +
                        ": the run would write over what it reads");
    }
  }
}

void OutputFile::lock() const {
  if (!regular_) return;
  int result = -1;
  do {
    result = ::flock(fd_, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) return;
  if (errno == EWOULDBLOCK) throw OutputError(name_ + " is locked: another game is writing to it");
  throw OutputError("cannot lock " + name_ + ErrnoReason());
}

void OutputFile::empty() {
  errno = 0;
  if (regular_ && ::ftruncate(fd_, 0) != 0) {
    throw OutputError("cannot write " + name_ + ErrnoReason());
  }
}

bool OutputFile::write(std::string_view bytes) {
  made_.clear();  // written to: the run's, whatever comes of it
  const off_t start = regular_ ? ::lseek(fd_, 0, SEEK_CUR) : -1;
  errno = 0;
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      // A full disk or a size limit takes part of a line: the file keeps its whole lines.
      const int error = errno;
      if (start >= 0 && ::ftruncate(fd_, start) == 0) ::lseek(fd_, start, SEEK_SET);
      errno = error;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace velt::trace
