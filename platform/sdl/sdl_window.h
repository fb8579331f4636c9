// SPDX-License-Identifier: MIT
#pragma once
// The game's window: the screen through the colour table, scaled to 4:3 and letterboxed, with
// our pointer drawn over the picture (never into the screen the game reads back).

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/devices/screen.h"
#include "platform/output/layout.h"
#include "platform/output/render.h"
#include "platform/output/sharp_scaler.h"
#include "platform/output/shown_frame.h"
#include "platform/sdl/sdl_host.h"
#include "platform/sdl/x11_window.h"

namespace velt {

class Mouse;

class DesktopWindow {
 public:
  explicit DesktopWindow(const DesktopOptions& options);  // throws std::runtime_error
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // Shows the screen with the pointer, unless that is what the window already shows.
  void show(const Screen& screen, const Mouse* mouse);
  // The window was uncovered or changed size: what it shows must be drawn again, at the size
  // the window has now.
  void invalidate();
  void toggle_fullscreen();

  // Where the picture of a screen in this mode lies in the window now, in window points.
  Rect picture_rect(ScreenMode mode) const;
  bool has_focus() const;
  SDL_Window* sdl_window() const { return window_; }

 private:
  void measure();
  void toggle_bare_fullscreen();
  bool present(const Screen& screen, const Mouse* mouse);
  bool draw(SDL_Surface* surface, const Layout& layout, const Rect* area);
  void report_first_frame();

  DesktopOptions options_;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<X11Window> x11_;
  WindowSize pixels_;  // the drawable as it really is, which is what the picture is laid out on
  WindowSize points_;  // the same in window points, which the mouse counts
  // Fullscreen done by hand, where no window manager would do it: the window moved and sized
  // over the whole display, and where it was before.
  bool bare_fullscreen_ = false;
  SDL_Rect windowed_{};
  RgbaImage picture_;
  RgbaImage shown_picture_;  // what the window shows now
  SharpScaler scaler_;
  std::vector<std::uint32_t> staging_;  // for a window whose pixels are not 32-bit RGB
  ShownFrame shown_;
  bool stale_ = true;
  bool report_first_frame_ = false;
};

}  // namespace velt
