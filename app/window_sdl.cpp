// SPDX-License-Identifier: MIT
// The window of a build with SDL.

#include "app/window.h"
#include "platform/sdl/sdl_host.h"

namespace velt::app {

bool HasWindow() {
  return true;
}

std::unique_ptr<Host> OpenWindow(const DesktopOptions& window, LiveOptions live) {
  return OpenDesktopHost(window, std::move(live));
}

}  // namespace velt::app
