// SPDX-License-Identifier: MIT
#include "platform/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/devices/clock.h"
#include "platform/devices/mouse.h"
#include "platform/devices/screen.h"
#include "platform/exit_codes.h"
#include "platform/input_router.h"
#include "platform/keys/key_table.h"
#include "platform/output/game_clock.h"
#include "platform/output/layout.h"
#include "platform/output/render.h"
#include "platform/output/sharp_scaler.h"
#include "platform/output/shown_frame.h"
#include "platform/pc.h"
#include "platform/trace/live_replay.h"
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

// The scaler writes the window's 0xAARRGGBB words from a picture of bytes R, G, B, A; a
// picture with red and blue swapped comes out as the canvas's own bytes R, G, B, A, which the
// page shows straight from the module's memory.
void SwapRedAndBlue(RgbaImage& picture) {
  for (std::uint32_t& p : picture.pixels) {
    p = (p & 0xFF00FF00u) | (p >> 16 & 0xFFu) | (p & 0xFFu) << 16;
  }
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
    SwapRedAndBlue(picture_);
    layout_ = LayoutPicture(width, height, picture_.width, picture_.height, false);
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (frame_.size() != size) {
      frame_.assign(size, 0xFF000000u);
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
  explicit WebHost(const WebOptions& options)
      : options_(options),
        epoch_ns_(PageNs()),
        start_time_of_day_ns_(options.time_of_day_ns.value_or(
            std::llround(velt_time_of_day_ms() * static_cast<double>(kNsPerMs)))),
        clock_(options.speed) {
    if (options_.replay) {
      replay_.emplace(*options_.replay);
    }
  }

  void attach(const Screen& screen, const Mouse& mouse, InputRouter& input) override {
    screen_ = &screen;
    mouse_ = &mouse;
    router_ = &input;
  }
  std::int64_t now_ns() override { return clock_.now(); }
  std::int64_t time_of_day_ns() override {
    return (start_time_of_day_ns_ + clock_.now()) % kNsPerDay;
  }

  void wait_until(std::int64_t deadline_ns) override {
    if (replay_) {
      replay_->wait_until(deadline_ns, clock_, *router_,
                          [this](std::int64_t t) { replay_sleep(t); });
      return;
    }
    for (;;) {
      show();
      drain();
      if (scaled_now() >= deadline_ns) {
        if (!hand_over(deadline_ns)) clock_.reach(deadline_ns);
        return;
      }
      if (hand_over(deadline_ns)) return;
      sleep_until(deadline_ns);
    }
  }

  void wait_input() override {
    if (replay_) {
      replay_->wait_input(clock_, *router_, [this](std::int64_t t) { replay_sleep(t); });
      return;
    }
    for (;;) {
      show();
      drain();
      if (hand_over(std::nullopt)) return;
      velt_sleep(-1);
    }
  }

  // Tones are timed on the game's clock and played in real time: shorter while the clock runs
  // faster, at their own pitch. A tone keeps the real time of its cause even when the program
  // woke a little after it, so that tones a tick apart are heard a tick apart; the speaker puts
  // none in the past of a game that has fallen behind.
  void sound(const Sound& sound) override {
    const std::int64_t now = real_ns();
    Sound real = sound;
    real.start_ns = clock_.real(sound.start_ns) + epoch_ns_;
    real.length_ns = sound.length_ns / clock_.speed();
    speaker_.play(real, now + epoch_ns_);
  }
  bool has_mouse() override { return options_.mouse; }
  // A page cannot move the player's pointer: the drawn one moves alone until the real one does.
  void warp_pointer(int, int) override {}

 private:
  // The page's clock (performance.now), in nanoseconds.
  static std::int64_t PageNs() {
    return static_cast<std::int64_t>(std::llround(emscripten_get_now() * kNsPerMs));
  }
  // Real time since the host began, and on the game's scale.
  std::int64_t real_ns() const { return PageNs() - epoch_ns_; }
  std::int64_t scaled_now() const { return clock_.scaled(real_ns()); }

  void show() {
    if (screen_ != nullptr) canvas_.show(*screen_, options_.mouse ? mouse_ : nullptr);
  }

  // Sleeps until a time on the game's scale or until the page has an event, whichever comes
  // first.
  void sleep_until(std::int64_t scaled_ns) {
    const std::int64_t left = clock_.real(scaled_ns) - real_ns();
    if (left <= 0) return;
    // Rounded up, so the sleep does not wake just short of its deadline to sleep again.
    velt_sleep(static_cast<double>((left + kNsPerMs - 1) / kNsPerMs));
  }

  // What came in during this wait goes to the game now, at the time the game's clock gives it.
  // A pointer that came back to where it was is nothing for the game: the wait goes on.
  bool hand_over(std::optional<std::int64_t> deadline_ns) {
    if (router_ == nullptr || !router_->ready()) return false;
    return router_->hand_over(clock_.input_at(real_ns(), deadline_ns));
  }

  // Sleeps in a replay until a time on the game's scale, the page's events handled meanwhile
  // (of the player's, only Esc and the fast-forward key count).
  void replay_sleep(std::int64_t scaled_ns) {
    for (;;) {
      show();
      drain();
      if (scaled_now() >= scaled_ns) return;
      sleep_until(scaled_ns);
    }
  }

  // Posts everything the page collected to the router (in a replay, nothing of the player's).
  void drain() {
    if (router_ == nullptr) return;
    VeltEvent event{};
    while (velt_next_event(&event) != 0) {
      switch (event.type) {
        case kVeltKey:
          if (replay_) {
            if (event.a == UsageForCode("Escape")) router_->end(kExitDone, "replay stopped");
          } else if (const auto key = TranslateKey(event.a, ModsOf(event.b))) {
            router_->key(key->ascii, key->scan);
          }
          break;
        case kVeltMove:
          move_pointer(event.a, event.b);
          break;
        case kVeltPress:
          move_pointer(event.a, event.b);
          if (options_.mouse && !replay_) router_->press(event.c);
          break;
        case kVeltFast:
          clock_.set_speed(real_ns(), event.a != 0
                                          ? std::max(options_.speed, GameClock::kFastForward)
                                          : options_.speed);
          break;
        case kVeltPoint:
          // Screen reader mode plays a square as a click on it, so the game judges it as any.
          if (options_.mouse && !replay_) {
            router_->pointer(2 * event.a, event.b);
            router_->press(event.c);
          }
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
  }

  void move_pointer(int x, int y) {
    if (!options_.mouse || replay_ || canvas_.picture_rect().w <= 0) return;
    const DriverPoint point = WindowToDriver(canvas_.picture_rect(), x, y);
    router_->pointer(point.x, point.y);
  }

  WebOptions options_;
  std::int64_t epoch_ns_;
  std::int64_t start_time_of_day_ns_;
  GameClock clock_;
  std::optional<LiveReplay> replay_;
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
