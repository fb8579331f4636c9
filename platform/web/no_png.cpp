// SPDX-License-Identifier: MIT
// The page has no libpng: a script that asks for PNG pictures is told so. Its dumps never reach
// a file there anyway; the trace is what the page hands back.

#include <stdexcept>
#include <string>

#include "platform/trace/png.h"

namespace velt::trace {

void WritePng(const std::string& path, const Screen&, const Mouse&) {
  throw std::runtime_error("cannot write " + path + ": this build makes no PNG pictures");
}

}  // namespace velt::trace
