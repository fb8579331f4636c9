// SPDX-License-Identifier: MIT
#include "platform/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/devices/clock.h"
#include "platform/devices/screen.h"
#include "platform/keys/key_table.h"
#include "platform/live/live_host.h"
#include "platform/output/frame_presenter.h"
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

// The page's clock (performance.now), in nanoseconds.
std::int64_t PageNs() {
  return static_cast<std::int64_t>(std::llround(emscripten_get_now() * kNsPerMs));
}

std::int64_t PageTimeOfDayNs() {
  return std::llround(velt_time_of_day_ms() * static_cast<double>(kNsPerMs));
}

// The canvas, which shows frames straight from the module's memory: only what changed since the
// last frame is sent.
class Canvas final : private FrameOutput {
 public:
  Canvas() : presenter_(false, true) {}
  void show(const Screen& screen, const Mouse* mouse) { presenter_.show(screen, mouse, *this); }
  void invalidate() { presenter_.invalidate(); }
  const Rect& picture_rect() const { return presenter_.picture_rect(); }

 private:
  std::optional<WindowSize> size() override {
    velt_canvas_size(&size_.w, &size_.h);
    return size_;
  }
  std::optional<FrameTarget> begin_frame() override {
    if (size_.w <= 0 || size_.h <= 0) return std::nullopt;
    const std::size_t size = static_cast<std::size_t>(size_.w) * static_cast<std::size_t>(size_.h);
    const bool fresh = frame_.size() != size;
    if (fresh) frame_.assign(size, 0xFF000000u);
    return FrameTarget{frame_.data(), size_.w, size_.h, size_.w, size_, fresh};
  }
  bool end_frame(const Rect& area, bool) override {
    if (area.w > 0 && area.h > 0) {
      velt_show(frame_.data(), size_.w, size_.h, area.x, area.y, area.w, area.h);
    }
    return true;
  }

  FramePresenter presenter_;
  WindowSize size_;
  std::vector<std::uint32_t> frame_;
};

class WebHost final : public LiveHost {
 public:
  explicit WebHost(LiveOptions options) : LiveHost(std::move(options), PageNs, PageTimeOfDayNs) {}

 private:
  void show(const Screen& screen, const Mouse* mouse) override { canvas_.show(screen, mouse); }

  // Sleeps until a real time or until the page has an event, whichever comes first.
  void sleep(std::optional<std::int64_t> until_ns) override {
    if (!until_ns) {
      velt_sleep(-1);
      return;
    }
    const std::int64_t left = *until_ns - real_ns();
    if (left <= 0) return;
    // Rounded up, so the sleep does not wake just short of its deadline to sleep again.
    velt_sleep(static_cast<double>((left + kNsPerMs - 1) / kNsPerMs));
  }

  // A tone keeps the real time of its cause even when the program woke a little after it, so
  // that tones a tick apart are heard a tick apart; the speaker puts none in the past of a game
  // that has fallen behind. The speaker counts the page's own time.
  void play(const Sound& sound, std::int64_t real_now_ns) override {
    Sound real = sound;
    real.start_ns += epoch_ns();
    speaker_.play(real, real_now_ns + epoch_ns());
  }
  // A page cannot move the player's pointer: the drawn one moves alone until the real one does.
  void move_real_pointer(int, int) override {}

  // Hands everything the page collected to the host.
  void poll() override {
    VeltEvent event{};
    while (velt_next_event(&event) != 0) {
      switch (event.type) {
        case kVeltKey:
          if (key_down(event.a, ModsOf(event.b), event.c != 0) == HostKey::Game) {
            if (const auto typed = TranslateKey(event.a, ModsOf(event.b))) key(*typed);
          }
          break;
        case kVeltKeyUp:
          key_up(event.a);
          break;
        case kVeltMove:
          move_pointer(event.a, event.b);
          break;
        case kVeltPress:
          move_pointer(event.a, event.b);
          press(event.c);
          break;
        case kVeltFast:
          fast_forward(event.a != 0);
          break;
        case kVeltPoint:
          // Screen reader mode plays a square as a click on it, so the game judges it as any.
          pointer(2 * event.a, event.b);
          press(event.c);
          break;
        case kVeltStop:
          stop_replay();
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
    if (canvas_.picture_rect().w <= 0) return;
    const DriverPoint point = WindowToDriver(canvas_.picture_rect(), x, y);
    pointer(point.x, point.y);
  }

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

std::unique_ptr<Host> OpenWebHost(LiveOptions options) {
  return std::make_unique<WebHost>(std::move(options));
}

bool ShowFirstFrame(const std::function<int(Pc&)>& program) {
  StillHost host;
  Pc pc(host);
  RunToEnd(pc, [&] { return program(pc); });
  return host.showed_graphics();
}

}  // namespace velt
