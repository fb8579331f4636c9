// SPDX-License-Identifier: MIT
// The page writes no dump files: its dumps are traced, and a run there never names a folder.

#include "platform/trace/dump.h"
#include "platform/trace/output_file.h"
#include "platform/trace/script.h"

namespace velt::trace {

void MakeDumpFolder(const std::string& dir) {
  throw OutputError("cannot make the dump folder " + ShownName(dir) +
                    ": this build writes no dump files");
}

}  // namespace velt::trace
