#include "platform/sdl/sdl_window.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/icon.h"
#include "platform/mouse.h"

namespace velt {
namespace {

constexpr int kStartWidth = 960;
constexpr int kStartHeight = 720;
constexpr int kMinWidth = 320;
constexpr int kMinHeight = 240;

// Taken while the program loads, before main: close enough to the start for a first-frame time.
const auto kProcessStart = std::chrono::steady_clock::now();

// 960 x 720 unless the desktop is smaller; then the largest 4:3 that leaves room for panels.
void StartSize(int& width, int& height) {
  width = kStartWidth;
  height = kStartHeight;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return;
  while ((width > usable.w || height > usable.h) && width > kMinWidth) {
    width -= 4 * 8;
    height -= 3 * 8;
  }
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
  int width = 0, height = 0;
  StartSize(width, height);
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("Velt", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             flags);
  if (window_ == nullptr) throw std::runtime_error(Failure("cannot open the window"));
  SDL_SetWindowMinimumSize(window_, kMinWidth, kMinHeight);
  SetIcon(window_);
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
  SDL_DestroyWindow(window_);
}

bool DesktopWindow::has_focus() const {
  return SDL_GetKeyboardFocus() == window_ && SDL_GetMouseFocus() == window_;
}

void DesktopWindow::toggle_fullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  stale_ = true;
}

Rect DesktopWindow::picture_rect(ScreenMode mode) {
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  const bool text = mode == ScreenMode::Text;
  return ComputeLayout(width, height, text ? 640 : kScreenWidth, text ? 400 : kScreenHeight,
                       options_.pixel_perfect)
      .dest;
}

void DesktopWindow::show(const Screen& screen, const Mouse* mouse) {
  if ((SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0) return;
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  const bool pointer = mouse != nullptr && mouse->pointer_visible();
  const Shown now{screen.revision(),        screen.mode(), pointer, pointer ? mouse->x() : 0,
                  pointer ? mouse->y() : 0, width,         height};
  if (!stale_ && now == shown_) return;
  // A new size is a new buffer, and a new mode may move the picture's edges.
  if (now.width != shown_.width || now.height != shown_.height || now.mode != shown_.mode) {
    stale_ = true;
  }
  // Whatever could not be shown is drawn whole next time.
  stale_ = !present(screen, pointer ? mouse : nullptr);
  shown_ = now;
}

bool DesktopWindow::present(const Screen& screen, const Mouse* mouse) {
  std::swap(picture_, shown_picture_);
  RenderScreen(screen, picture_);
  if (mouse != nullptr) DrawMousePointer(picture_, screen, mouse->x(), mouse->y());
  // Asked for afresh each time: a resize replaces it.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return false;
  const Layout layout = ComputeLayout(surface->w, surface->h, picture_.width, picture_.height,
                                      options_.pixel_perfect);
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
