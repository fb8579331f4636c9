// SPDX-License-Identifier: MIT
// The files a run's dumps are written to, and the folder they go in.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "platform/trace/dump.h"
#include "platform/trace/output_file.h"
#include "platform/trace/png.h"
#include "platform/trace/script.h"

namespace velt::trace {
namespace {

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  const bool written =
      out != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  if (out == nullptr || std::fclose(out) != 0 || !written) {
    throw std::runtime_error("cannot write " + ShownName(path) + ErrnoReason());
  }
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
  if (png) WritePng(stem + ".png", screen, mouse);
}

}  // namespace velt::trace
