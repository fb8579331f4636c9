// SPDX-License-Identifier: MIT
#pragma once
// What the X server knows about our window and SDL does not always tell: the size the window
// really has, whether a window manager is there to make it fullscreen, and whether the window
// has been destroyed under us. Xlib ends the program with exit code 1 on the first X error;
// here a window that went away (destroyed from outside, or an error about it) ends the game as
// its close button does, with one line said on standard error. On any other video driver all
// of this is quietly absent.

#include <SDL.h>

#include <optional>

namespace velt {

struct PixelSize {
  int w = 0, h = 0;
  friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// Puts our X error handlers in place. Called before SDL opens the display, so that SDL's own
// handler, which restores video modes and then calls the one before it, ends up calling ours.
void GuardX11Connection();

class X11Window {
 public:
  // Finds the X handles of `window`, when SDL runs it on X11.
  explicit X11Window(SDL_Window* window);
  ~X11Window();
  X11Window(const X11Window&) = delete;
  X11Window& operator=(const X11Window&) = delete;

  bool present() const { return display_ != nullptr; }
  // The window's size as the X server has it; none off X11 or when the server will not say.
  std::optional<PixelSize> size() const;
  // Whether a window manager runs that makes windows fullscreen when asked. Without one, SDL's
  // fullscreen only changes SDL's idea of the window's size, not the window.
  bool manager_fullscreens() const;
  // Whether our window went away under us. SDL must not be asked to close it then: it would hide
  // it first and wait for ever for the X server to say it is hidden.
  static bool Vanished();

 private:
  static int Watch(void* self, SDL_Event* event);

  void* display_ = nullptr;  // Display*
  unsigned long window_ = 0;
};

}  // namespace velt
