// SPDX-License-Identifier: MIT
// The window of a build with SDL.

#include "app/window.h"
#include "platform/sdl/sdl_host.h"

namespace velt::app {

bool HasWindow() {
  return true;
}

std::unique_ptr<Host> OpenWindow(const DesktopOptions& options) {
  return OpenDesktopHost(options);
}

}  // namespace velt::app
