// SPDX-License-Identifier: MIT
#include <filesystem>
#include <system_error>

#include "platform/trace/dump.h"
#include "platform/trace/output_file.h"
#include "platform/trace/script.h"

namespace velt::trace {

// Makes the dump folder through the error_code form of create_directories, so that a failure
// reaches the caller as OutputError, while a folder already there passes quietly.
void MakeDumpFolder(const std::string& dir) {
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) {
    throw OutputError("cannot make the dump folder " + ShownName(dir) + ": " + error.message());
  }
}

}  // namespace velt::trace
