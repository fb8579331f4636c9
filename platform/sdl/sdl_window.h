// SPDX-License-Identifier: MIT
#pragma once
// The game's window: the screen through the colour table, scaled to 4:3 and letterboxed, with
// our pointer drawn over the picture (never into the screen the game reads back).

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/devices/screen.h"
#include "platform/output/frame_presenter.h"
#include "platform/output/layout.h"
#include "platform/sdl/x11_window.h"
#include "platform/window_options.h"

namespace velt {

class Mouse;

class DesktopWindow final : private FrameOutput {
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
  std::optional<WindowSize> size() override;
  std::optional<FrameTarget> begin_frame() override;
  bool end_frame(const Rect& area, bool whole) override;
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
  FramePresenter presenter_;
  SDL_Surface* surface_ = nullptr;      // the window's buffer, while a frame is drawn into it
  bool direct_ = false;                 // drawn straight into it, its pixels being 32-bit RGB
  std::vector<std::uint32_t> staging_;  // for a window whose pixels are not
  bool report_first_frame_ = false;
  bool shown_ = false;  // the window is shown with the game's first screen
};

}  // namespace velt
