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

DesktopWindow::DesktopWindow(const DesktopOptions& options) : options_(options) {
  const WindowSize size = StartSize();
  // On a desktop scaled for a dense display, a drawable of all its pixels: the picture is
  // scaled to those, and stays sharp.
  window_ = SDL_CreateWindow("Velt", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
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
  // Black until the game shows its first screen, rather than whatever the window held.
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  SDL_UpdateWindowSurface(window_);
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
  stale_ = true;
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
  stale_ = true;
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
  if ((SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0) return;
  const ShownFrame now = ShownFrame::Of(screen, mouse, pixels_.w, pixels_.h);
  if (!stale_ && now == shown_) return;
  if (now.redraws_whole(shown_)) stale_ = true;
  // Whatever could not be shown is drawn whole next time.
  stale_ = !present(screen, now.pointer ? mouse : nullptr);
  shown_ = now;
}

bool DesktopWindow::present(const Screen& screen, const Mouse* mouse) {
  std::swap(picture_, shown_picture_);
  RenderScreen(screen, picture_);
  if (mouse != nullptr) DrawMousePointer(picture_, screen, mouse->x(), mouse->y());
  // Asked for afresh each time: a resize replaces it.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return false;
  // The window's buffer is as large as SDL believes the window to be; the picture goes where
  // the window really shows it.
  const Layout layout =
      LayoutPicture(std::min(surface->w, pixels_.w), std::min(surface->h, pixels_.h),
                    picture_.width, picture_.height, options_.pixel_perfect);
  // A square drawn or the pointer moved: only what changed goes to the window.
  const Rect changed = stale_ ? Rect{}
                              : WindowArea(layout, picture_.width, picture_.height,
                                           ChangedArea(shown_picture_, picture_));
  if (!stale_ && changed.w <= 0) return true;
  if (!draw(surface, layout, stale_ ? nullptr : &changed)) return false;
  if (stale_) {
    SDL_UpdateWindowSurface(window_);
  } else {
    const SDL_Rect rect{changed.x, changed.y, changed.w, changed.h};
    SDL_UpdateWindowSurfaceRects(window_, &rect, 1);
  }
  report_first_frame();
  return true;
}

// The whole window, or only `area` of it.
bool DesktopWindow::draw(SDL_Surface* surface, const Layout& layout, const Rect* area) {
  const Uint32 format = surface->format->format;
  const bool direct = (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) &&
                      surface->pitch % 4 == 0;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  const std::size_t size =
      static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h);
  if (!direct && staging_.size() != size) {
    staging_.assign(size, 0);
    area = nullptr;
  }
  std::uint32_t* frame = direct ? static_cast<std::uint32_t*>(surface->pixels) : staging_.data();
  const int pitch = direct ? surface->pitch / 4 : surface->w;
  if (area == nullptr) {
    scaler_.draw(picture_, layout, frame, surface->w, surface->h, pitch);
  } else {
    scaler_.redraw(picture_, layout, frame, surface->w, surface->h, pitch, *area);
  }
  if (!direct) {
    SDL_ConvertPixels(surface->w, surface->h, SDL_PIXELFORMAT_ARGB8888, staging_.data(),
                      surface->w * 4, format, surface->pixels, surface->pitch);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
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
