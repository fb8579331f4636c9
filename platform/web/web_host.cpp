// SPDX-License-Identifier: MIT
#include "platform/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "platform/devices/clock.h"
#include "platform/devices/screen.h"
#include "platform/keys/key_table.h"
#include "platform/live/live_host.h"
#include "platform/web/canvas.h"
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

}  // namespace

std::unique_ptr<Host> OpenWebHost(LiveOptions options) {
  return std::make_unique<WebHost>(std::move(options));
}

}  // namespace velt
