// SPDX-License-Identifier: MIT
#include "platform/sdl/sdl_window.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/devices/mouse.h"
#include "platform/output/icon.h"

namespace velt {
namespace {

// Taken while the program loads, before main: close enough to the start for a first-frame time.
const auto kProcessStart = std::chrono::steady_clock::now();

WindowSize StartSize() {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return StartWindowSize(1280, 1024);
  return StartWindowSize(usable.w, usable.h);
}

// Our icon, the one the menus and docks show for the game too.
void SetIcon(SDL_Window* window) {
  constexpr int kSize = 64;
  std::vector<std::uint32_t> pixels = IconPixels(kSize);
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kSize, kSize, 32, kSize * 4,
                                                         SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

std::string Failure(const char* what) {
  return std::string(what) + ": " + SDL_GetError();
}

}  // namespace

DesktopWindow::DesktopWindow(const DesktopOptions& options)
    : options_(options), presenter_(options.pixel_perfect) {
  const WindowSize size = StartSize();
  // On a desktop scaled for a dense display, a drawable of all its pixels: the picture is
  // scaled to those, and stays sharp.
  // Hidden until the game's first screen is there to show: the window appears with its picture,
  // not black for the time the game takes to draw it.
  window_ = SDL_CreateWindow("Velt", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (window_ == nullptr) throw std::runtime_error(Failure("cannot open the window"));
  SDL_SetWindowMinimumSize(window_, kWindowUnit.w, kWindowUnit.h);
  SetIcon(window_);
  x11_ = std::make_unique<X11Window>(window_);
  // Opened as a window and then made fullscreen, the one way that works with a window manager
  // and without one.
  if (options.fullscreen) toggle_fullscreen();
  measure();
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) {
    const std::string failure = Failure("cannot draw into the window");
    SDL_DestroyWindow(window_);
    throw std::runtime_error(failure);
  }
  const char* report = std::getenv("VELT_REPORT_FIRST_FRAME");
  report_first_frame_ = report != nullptr && std::strcmp(report, "1") == 0;
}

DesktopWindow::~DesktopWindow() {
  x11_.reset();
  if (!X11Window::Vanished()) SDL_DestroyWindow(window_);
}

bool DesktopWindow::has_focus() const {
  return SDL_GetKeyboardFocus() == window_ && SDL_GetMouseFocus() == window_;
}

void DesktopWindow::invalidate() {
  presenter_.invalidate();
  measure();
}

// SDL's idea of the window's size is what it asked for, which the window need not have got.
void DesktopWindow::measure() {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  points_ = {w, h};
  SDL_GetWindowSizeInPixels(window_, &w, &h);
  pixels_ = {w, h};
  if (const auto real = x11_->size()) {
    pixels_ = {real->w, real->h};  // X11 counts points and pixels alike
    points_ = pixels_;
  }
}

void DesktopWindow::toggle_fullscreen() {
  presenter_.invalidate();
  if (bare_fullscreen_ || (x11_->present() && !x11_->manager_fullscreens())) {
    toggle_bare_fullscreen();
    return;
  }
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  measure();
}

// With no window manager the window is ours to place: over the whole display, and back.
void DesktopWindow::toggle_bare_fullscreen() {
  if (bare_fullscreen_) {
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    bare_fullscreen_ = false;
  } else {
    SDL_Rect display;
    const int index = SDL_GetWindowDisplayIndex(window_);
    if (SDL_GetDisplayBounds(index < 0 ? 0 : index, &display) != 0) return;
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    SDL_SetWindowPosition(window_, display.x, display.y);
    SDL_SetWindowSize(window_, display.w, display.h);
    bare_fullscreen_ = true;
  }
  measure();
}

Rect DesktopWindow::picture_rect(ScreenMode mode) const {
  const bool text = mode == ScreenMode::Text;
  const Layout layout =
      LayoutPicture(pixels_.w, pixels_.h, text ? kTextPictureWidth : kScreenWidth,
                    text ? kTextPictureHeight : kScreenHeight, options_.pixel_perfect);
  return PixelsToPoints(layout.dest, pixels_, points_);
}

void DesktopWindow::show(const Screen& screen, const Mouse* mouse) {
  presenter_.show(screen, mouse, *this);
  if (shown_) return;
  // The first frame is drawn while the window is hidden, and shown the moment it is mapped.
  shown_ = true;
  SDL_ShowWindow(window_);
  SDL_UpdateWindowSurface(window_);
}

std::optional<WindowSize> DesktopWindow::size() {
  if (shown_ && (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0) {
    return std::nullopt;
  }
  return pixels_;
}

std::optional<FrameTarget> DesktopWindow::begin_frame() {
  // Asked for afresh each time: a resize replaces it.
  surface_ = SDL_GetWindowSurface(window_);
  if (surface_ == nullptr) return std::nullopt;
  const Uint32 format = surface_->format->format;
  direct_ = (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) &&
            surface_->pitch % 4 == 0;
  if (SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) != 0) return std::nullopt;
  const std::size_t size =
      static_cast<std::size_t>(surface_->w) * static_cast<std::size_t>(surface_->h);
  bool fresh = false;
  if (!direct_ && staging_.size() != size) {
    staging_.assign(size, 0);
    fresh = true;
  }
  // The window's buffer is as large as SDL believes the window to be; the picture goes where
  // the window really shows it.
  return FrameTarget{direct_ ? static_cast<std::uint32_t*>(surface_->pixels) : staging_.data(),
                     surface_->w,
                     surface_->h,
                     direct_ ? surface_->pitch / 4 : surface_->w,
                     {std::min(surface_->w, pixels_.w), std::min(surface_->h, pixels_.h)},
                     fresh};
}

bool DesktopWindow::end_frame(const Rect& area, bool whole) {
  const bool shown = whole || (area.w > 0 && area.h > 0);
  if (!direct_ && shown) {
    SDL_ConvertPixels(surface_->w, surface_->h, SDL_PIXELFORMAT_ARGB8888, staging_.data(),
                      surface_->w * 4, surface_->format->format, surface_->pixels, surface_->pitch);
  }
  if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
  if (!shown) return true;
  if (whole) {
    SDL_UpdateWindowSurface(window_);
  } else {
    const SDL_Rect rect{area.x, area.y, area.w, area.h};
    SDL_UpdateWindowSurfaceRects(window_, &rect, 1);
  }
  report_first_frame();
  return true;
}

void DesktopWindow::report_first_frame() {
  if (!report_first_frame_) return;
  report_first_frame_ = false;
  const auto elapsed = std::chrono::steady_clock::now() - kProcessStart;
  std::cerr << "velt: first frame "
            << std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()
            << " ms after start\n";
}

}  // namespace velt
