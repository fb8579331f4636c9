// SPDX-License-Identifier: MIT
// The files a run's dumps are written to, and the folder they go in.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "platform/devices/services.h"
#include "platform/trace/dump.h"
#include "platform/trace/dump_folder.h"
#include "platform/trace/number_text.h"
#include "platform/trace/output_file.h"
#include "platform/trace/png.h"
#include "platform/trace/script.h"

namespace velt::trace {
namespace {

// Through OutputFile, as every file the run writes: never a data file, never one another game
// holds.
void WriteBytes(const std::string& path, const std::string& bytes) {
  OutputFile out(path, "", nullptr);
  out.empty();
  if (!out.write(bytes)) throw OutputError("cannot write " + out.name() + ErrnoReason());
}

}  // namespace

void MakeDumpFolder(const std::string& dir) {
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) {
    throw OutputError("cannot make the dump folder " + ShownName(dir) + ": " + error.message());
  }
}

void CheckDumpFolder(const std::string& dir) {
  // The deepest folder on the way that is there already must be one we may make folders in.
  std::filesystem::path there = std::filesystem::absolute(dir).lexically_normal();
  std::error_code error;
  while (!std::filesystem::exists(there, error) && there.has_relative_path()) {
    there = there.parent_path();
  }
  std::error_code problem;
  if (!std::filesystem::is_directory(there, error)) {
    problem = std::make_error_code(std::errc::not_a_directory);
  } else if (there != std::filesystem::absolute(dir).lexically_normal() &&
             access(there.c_str(), W_OK | X_OK) != 0) {
    problem = std::error_code(errno, std::generic_category());
  }
  if (problem) {
    throw OutputError("cannot make the dump folder " + ShownName(dir) + ": " + problem.message());
  }
}

void WriteDump(const std::string& stem, const Screen& screen, const Mouse& mouse, bool png) {
  const std::vector<std::uint8_t> raw = EncodeScreen(screen);
  WriteBytes(stem + ".scr", std::string(raw.begin(), raw.end()));
  WriteBytes(stem + ".txt", ScreenText(screen));
  if (png) WriteBytes(stem + ".png", PngBytes(screen, mouse));
}

void DumpFolder::write(int number, const std::string& name, const Screen& screen,
                       const Mouse& mouse) {
  // Made with the first dump: a run that dumps nothing leaves no folder behind.
  if (written_.empty()) MakeDumpFolder(dir_);
  if (number == widen_at_) widen_numbers();
  WriteDump(stem(number, digits_, name), screen, mouse, png_);
  written_.emplace_back(number, name);
}

std::string DumpFolder::stem(int number, int digits, const std::string& name) const {
  return InFolder(dir_, ZeroPadded(number, digits) + "-" + name);
}

// The dumps so far get one digit more, so that all the names of the run have as many digits and
// sort in the order taken. A dump the player has taken away meanwhile is no loss of ours.
void DumpFolder::widen_numbers() {
  std::vector<std::string> extensions = {".scr", ".txt"};
  if (png_) extensions.push_back(".png");
  for (const auto& [number, name] : written_) {
    const std::string from = stem(number, digits_, name);
    const std::string to = stem(number, digits_ + 1, name);
    for (const std::string& extension : extensions) {
      errno = 0;
      if (std::rename((from + extension).c_str(), (to + extension).c_str()) != 0 &&
          errno != ENOENT) {
        throw std::runtime_error("cannot rename " + ShownName(from + extension) + " to " +
                                 ShownName(to + extension) + ErrnoReason());
      }
    }
  }
  ++digits_;
  widen_at_ *= 10;
}

}  // namespace velt::trace
