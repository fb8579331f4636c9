// SPDX-License-Identifier: MIT
#include "platform/web/web_host.h"

#include <emscripten.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/keys/key_table.h"
#include "platform/output/layout.h"
#include "platform/devices/clock.h"
#include "platform/devices/mouse.h"
#include "platform/output/render.h"
#include "platform/devices/screen.h"
#include "platform/exit_codes.h"
#include "platform/output/sharp_scaler.h"
#include "platform/output/shown_frame.h"
#include "platform/input_router.h"
#include "platform/pc.h"
#include "platform/web/page.h"
#include "platform/web/web_speaker.h"

namespace velt {
namespace {

KeyMods ModsOf(int bits) {
  return {.shift = (bits & kShift) != 0,
          .ctrl = (bits & kCtrl) != 0,
          .alt = (bits & kAlt) != 0,
          .altgr = (bits & kAltGr) != 0,
          .caps_lock = (bits & kCapsLock) != 0,
          .num_lock = (bits & kNumLock) != 0};
}

// The canvas: the screen through the colour table, scaled sharply to 4:3 and letterboxed, with
// the pointer drawn over the picture. Only what changed since the last frame is sent.
class Canvas {
 public:
  // Shows the screen unless the canvas already shows exactly this.
  void show(const Screen& screen, const Mouse* mouse) {
    int width = 0, height = 0;
    velt_canvas_size(&width, &height);
    const ShownFrame now = ShownFrame::Of(screen, mouse, width, height);
    if (!stale_ && now == shown_) return;
    if (now.redraws_whole(shown_)) stale_ = true;
    shown_ = now;
    if (width <= 0 || height <= 0) return;
    std::swap(picture_, shown_picture_);
    RenderScreen(screen, picture_);
    if (now.pointer) DrawMousePointer(picture_, screen, mouse->x(), mouse->y());
    layout_ = LayoutPicture(width, height, picture_.width, picture_.height, false);
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (frame_.size() != size) {
      frame_.assign(size, 0);
      stale_ = true;
    }
    if (stale_) {
      scaler_.draw(picture_, layout_, frame_.data(), width, height, width);
      velt_show(frame_.data(), width, height, 0, 0, width, height);
      stale_ = false;
      return;
    }
    const Rect area =
        WindowArea(layout_, picture_.width, picture_.height, ChangedArea(shown_picture_, picture_));
    if (area.w <= 0 || area.h <= 0) return;
    scaler_.redraw(picture_, layout_, frame_.data(), width, height, width, area);
    velt_show(frame_.data(), width, height, area.x, area.y, area.w, area.h);
  }

  void invalidate() { stale_ = true; }
  // Where the picture lies on the canvas, as last shown.
  const Rect& picture_rect() const { return layout_.dest; }

 private:
  RgbaImage picture_, shown_picture_;
  SharpScaler scaler_;
  Layout layout_;
  std::vector<std::uint32_t> frame_;
  ShownFrame shown_;
  bool stale_ = true;
};

class WebHost final : public Host {
 public:
  explicit WebHost(const WebOptions& options) : options_(options) {}

  void attach(const Screen& screen, const Mouse& mouse, InputRouter& input) override {
    screen_ = &screen;
    mouse_ = &mouse;
    router_ = &input;
  }
  std::int64_t now_ns() override {
    return static_cast<std::int64_t>(std::llround(emscripten_get_now() * kNsPerMs));
  }
  std::int64_t time_of_day_ns() override {
    return static_cast<std::int64_t>(std::llround(velt_time_of_day_ms() * kNsPerMs));
  }

  void wait_until(std::int64_t deadline_ns) override {
    for (;;) {
      show();
      if (drain()) return;
      const std::int64_t left = deadline_ns - now_ns();
      if (left <= 0) return;
      // Rounded up, so the sleep does not wake just short of its deadline to sleep again.
      velt_sleep(static_cast<double>((left + kNsPerMs - 1) / kNsPerMs));
    }
  }

  void wait_input() override {
    for (;;) {
      show();
      if (drain()) return;
      velt_sleep(-1);
    }
  }

  void sound(const Sound& sound) override { speaker_.play(sound, now_ns()); }
  bool has_mouse() override { return options_.mouse; }
  // A page cannot move the player's pointer: the drawn one moves alone until the real one does.
  void warp_pointer(int, int) override {}

 private:
  void show() {
    if (screen_ != nullptr) canvas_.show(*screen_, options_.mouse ? mouse_ : nullptr);
  }

  // Posts everything the page collected to the router and hands it to the game; true if any of
  // it was input.
  bool drain() {
    if (router_ == nullptr) return false;
    VeltEvent event{};
    while (velt_next_event(&event) != 0) {
      switch (event.type) {
        case kVeltKey:
          if (const auto key = TranslateKey(event.a, ModsOf(event.b))) {
            router_->key(key->ascii, key->scan);
          }
          break;
        case kVeltMove:
          move_pointer(event.a, event.b);
          break;
        case kVeltPress:
          move_pointer(event.a, event.b);
          if (options_.mouse) router_->press(event.c);
          break;
        case kVeltResize:
          canvas_.invalidate();
          break;
        case kVeltHidden:
          speaker_.mute(true);
          break;
        case kVeltShown:
          speaker_.mute(false);
          canvas_.invalidate();
          break;
        default:
          break;
      }
    }
    return router_->ready() && router_->hand_over(now_ns());
  }

  void move_pointer(int x, int y) {
    if (!options_.mouse || canvas_.picture_rect().w <= 0) return;
    const DriverPoint point = WindowToDriver(canvas_.picture_rect(), x, y);
    router_->pointer(point.x, point.y);
  }

  WebOptions options_;
  const Screen* screen_ = nullptr;
  const Mouse* mouse_ = nullptr;
  InputRouter* router_ = nullptr;
  Canvas canvas_;
  WebSpeaker speaker_;
};

// The program as far as its first wait, which shows what it drew and ends the run there. Start-up
// has then laid the banner over the picture and set up the starting position, so the page opens
// on the board as a game begins, not on the picture as painted.
class StillHost final : public Host {
 public:
  void attach(const Screen& screen, const Mouse&, InputRouter&) override { screen_ = &screen; }
  std::int64_t now_ns() override { return 0; }
  std::int64_t time_of_day_ns() override { return 0; }
  void wait_until(std::int64_t) override { show(); }
  void wait_input() override { show(); }
  void sound(const Sound&) override {}
  bool has_mouse() override { return false; }
  void warp_pointer(int, int) override {}

  bool showed_graphics() const { return graphics_; }

 private:
  [[noreturn]] void show() {
    canvas_.show(*screen_, nullptr);
    graphics_ = screen_->mode() == ScreenMode::Graphics;
    throw RunEnded(kExitDone);
  }

  const Screen* screen_ = nullptr;
  Canvas canvas_;
  bool graphics_ = false;
};

}  // namespace

std::unique_ptr<Host> OpenWebHost(const WebOptions& options) {
  return std::make_unique<WebHost>(options);
}

bool ShowFirstFrame(const std::function<int(Pc&)>& program) {
  StillHost host;
  Pc pc(host);
  RunToEnd(pc, [&] { return program(pc); });
  return host.showed_graphics();
}

}  // namespace velt
