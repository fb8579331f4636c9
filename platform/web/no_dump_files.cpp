// SPDX-License-Identifier: MIT
// The page writes no dump files: a run there never names a dump folder, and its dumps are traced
// like the rest of what it does.

#include <stdexcept>

#include "platform/trace/dump.h"
#include "platform/trace/dump_folder.h"
#include "platform/trace/output_file.h"
#include "platform/trace/script.h"

namespace velt::trace {

void CheckDumpFolder(const std::string& dir) {
  MakeDumpFolder(dir);
}

void MakeDumpFolder(const std::string& dir) {
  throw OutputError("cannot make the dump folder " + ShownName(dir) +
                    ": this build writes no dump files");
}

void DumpFolder::write(int, const std::string& name, const Screen&, const Mouse&) {
  throw std::runtime_error("cannot write the dump " + ShownName(name) +
                           ": this build writes no dump files");
}

}  // namespace velt::trace
