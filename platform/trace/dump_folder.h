// SPDX-License-Identifier: MIT
#pragma once
// The folder a run's numbered dump files go to. The page has none (it writes no files): its
// build stands in for it with one that refuses to be made (platform/web/no_dump_files.cpp).

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/trace/dump.h"

namespace velt::trace {

class DumpFolder {
 public:
  // Throws OutputError as CheckDumpFolder does when the folder could not be made; makes it with
  // the first dump, so that a run that dumps nothing leaves no folder behind. From dump number
  // `wider_numbers_at` on, the numbers have a fifth digit.
  DumpFolder(std::string dir, bool png, std::int64_t wider_numbers_at)
      : dir_(std::move(dir)), png_(png), widen_at_(wider_numbers_at) {
    CheckDumpFolder(dir_);
  }

  // Writes dump `number` (they come in order) as NUMBER-NAME.scr, .txt and, when asked, .png;
  // throws std::runtime_error with the file's name when one cannot be written.
  void write(int number, const std::string& name, const Screen& screen, const Mouse& mouse);

 private:
  std::string stem(int number, int digits, const std::string& name) const;
  void widen_numbers();

  std::string dir_;
  bool png_;
  // Dump numbers have four digits, and one more from the dump whose number needs it on.
  int digits_ = 4;
  std::int64_t widen_at_;
  std::vector<std::pair<int, std::string>> written_;  // number and name
};

}  // namespace velt::trace
