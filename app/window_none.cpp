// SPDX-License-Identifier: MIT
// A build without SDL: the command line plays headless only.

#include <stdexcept>

#include "app/window.h"

namespace velt::app {

bool HasWindow() {
  return false;
}

std::unique_ptr<Host> OpenWindow(const DesktopOptions&, LiveOptions) {
  throw std::runtime_error("this build has no desktop window");
}

}  // namespace velt::app
