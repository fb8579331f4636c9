#include "platform/sdl/sdl_window.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <string>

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
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr) {
    SDL_DestroyWindow(window_);
    throw std::runtime_error(Failure("cannot draw into the window"));
  }
  // The smooth pass needs the texture in the window's own format.
  const Uint32 window_format = SDL_GetWindowPixelFormat(window_);
  if (SDL_BYTESPERPIXEL(window_format) == 4 && !SDL_ISPIXELFORMAT_ALPHA(window_format)) {
    format_ = window_format;
  }
  pixel_format_ = SDL_AllocFormat(format_);
  const char* report = std::getenv("VELT_REPORT_FIRST_FRAME");
  report_first_frame_ = report != nullptr && std::strcmp(report, "1") == 0;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderPresent(renderer_);
}

DesktopWindow::~DesktopWindow() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (pixel_format_ != nullptr) SDL_FreeFormat(pixel_format_);
  SDL_DestroyRenderer(renderer_);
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
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  const bool text = mode == ScreenMode::Text;
  return ComputeLayout(width, height, text ? 640 : kScreenWidth, text ? 400 : kScreenHeight,
                       options_.pixel_perfect)
      .dest;
}

void DesktopWindow::show(const Screen& screen, const Mouse* mouse) {
  if ((SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0) return;
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  const bool pointer = mouse != nullptr && mouse->pointer_visible();
  const Shown now{screen.revision(),        screen.mode(), pointer, pointer ? mouse->x() : 0,
                  pointer ? mouse->y() : 0, width,         height};
  if (!stale_ && now == shown_) return;
  present(screen, pointer ? mouse : nullptr, width, height);
  shown_ = now;
  stale_ = false;
}

void DesktopWindow::present(const Screen& screen, const Mouse* mouse, int width, int height) {
  RenderScreen(screen, picture_);
  if (mouse != nullptr) {
    // The driver moves the pointer two positions a pixel across; the text screen has twice the
    // pixels of the graphics screen each way.
    const int across = picture_.width / kScreenWidth;
    const int down = picture_.height / kScreenHeight;
    DrawPointer(picture_, mouse->x() * across / 2, mouse->y() * down, down);
  }
  const Layout layout =
      ComputeLayout(width, height, picture_.width, picture_.height, options_.pixel_perfect);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (layout.dest.w > 0 && upload(layout)) {
    const SDL_Rect dest{layout.dest.x, layout.dest.y, layout.dest.w, layout.dest.h};
    SDL_RenderCopy(renderer_, texture_, nullptr, &dest);
  }
  SDL_RenderPresent(renderer_);
  report_first_frame();
}

// The picture, each pixel made a block of whole window pixels; the renderer then smooths it
// the last bit of the way to the window.
bool DesktopWindow::upload(const Layout& layout) {
  const int w = picture_.width * layout.scale_x;
  const int h = picture_.height * layout.scale_y;
  if (texture_ == nullptr || texture_w_ != w || texture_h_ != h) {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (texture_ == nullptr) return false;
    texture_w_ = w;
    texture_h_ = h;
  }
  const bool exact = layout.dest.w == w && layout.dest.h == h;
  SDL_SetTextureScaleMode(texture_, exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return false;
  auto* bytes = static_cast<std::uint8_t*>(pixels);
  for (int y = 0; y < picture_.height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(bytes + y * layout.scale_y * pitch);
    const std::uint32_t* source = picture_.pixels.data() + y * picture_.width;
    for (int x = 0; x < picture_.width; ++x) {
      const std::uint32_t rgba = source[x];
      const std::uint32_t value =
          SDL_MapRGB(pixel_format_, static_cast<Uint8>(rgba), static_cast<Uint8>(rgba >> 8),
                     static_cast<Uint8>(rgba >> 16));
      std::fill_n(row + x * layout.scale_x, layout.scale_x, value);
    }
    for (int copy = 1; copy < layout.scale_y; ++copy) {
      std::memcpy(bytes + (y * layout.scale_y + copy) * pitch, row,
                  static_cast<std::size_t>(w) * 4);
    }
  }
  SDL_UnlockTexture(texture_);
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
