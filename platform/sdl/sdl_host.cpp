#include "platform/sdl/sdl_host.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/sdl/keymap.h"
#include "platform/sdl/sdl_speaker.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/x11_window.h"

namespace velt {
namespace {

// SDL itself, for as long as the host lives. Without a display SDL would quietly start an
// invisible driver and the game would run unseen: that is refused here.
class SdlVideo {
 public:
  SdlVideo() {
    SDL_SetHint(SDL_HINT_APP_NAME, "Velt");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Velt");
    // We draw into the window's own buffer: a few milliseconds to the first frame and a few
    // megabytes, where a GPU context behind it costs a tenth of a second and a hundred.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A board game waiting for a move has no business keeping the screen awake.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // The window's class is the desktop entry's name (velt.desktop) whatever the program file
    // is called, so docks match the two and show our icon; a user's own setting still wins.
    setenv("SDL_VIDEO_X11_WMCLASS", "velt", 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", "velt", 0);
    GuardX11Connection();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      throw std::runtime_error(std::string("no display found: ") + SDL_GetError());
    }
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && (asked == nullptr || driver != asked)) {
      SDL_Quit();
      throw std::runtime_error("no display found: only SDL's invisible '" + std::string(driver) +
                               "' video driver would start (is DISPLAY or WAYLAND_DISPLAY set?)");
    }
  }
  ~SdlVideo() { SDL_Quit(); }
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;
};

constexpr int kTextWaitMs = 20;

KeyMods ModsOf(Uint16 mod) {
  return {.shift = (mod & KMOD_SHIFT) != 0,
          .ctrl = (mod & KMOD_CTRL) != 0,
          .alt = (mod & KMOD_LALT) != 0,
          .altgr = (mod & (KMOD_RALT | KMOD_MODE)) != 0,
          .caps_lock = (mod & KMOD_CAPS) != 0,
          .num_lock = (mod & KMOD_NUM) != 0};
}

class DesktopHost final : public Host {
 public:
  explicit DesktopHost(const DesktopOptions& options)
      : options_(options),
        epoch_(std::chrono::steady_clock::now()),
        window_(options),
        rested_event_(SDL_RegisterEvents(1)),
        speaker_(rested_event_, 0) {
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
  }

  void attach(const Screen& screen, const Mouse& mouse, InputSink& input) override {
    screen_ = &screen;
    mouse_ = &mouse;
    input_ = &input;
  }

  std::int64_t now_ns() override {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() -
                                                                epoch_)
        .count();
  }

  std::int64_t time_of_day_ns() override;
  void wait_until(std::int64_t deadline_ns) override;
  void wait_input() override;

  void sound(const Sound& sound) override { speaker_.play(sound, now_ns()); }
  bool has_mouse() override { return options_.mouse; }
  void warp_pointer(int x, int y) override;

 private:
  void show();
  bool next_event(SDL_Event& event, std::optional<std::int64_t> deadline_ns);
  bool drain();
  bool handle(const SDL_Event& event);
  bool handle_window(const SDL_WindowEvent& event);
  bool handle_key(const SDL_KeyboardEvent& event);
  bool move_pointer(int window_x, int window_y);
  bool deliver_keys();

  DesktopOptions options_;
  std::chrono::steady_clock::time_point epoch_;
  SdlVideo sdl_;
  DesktopWindow window_;
  std::uint32_t rested_event_;
  SpeakerOutput speaker_;
  const Screen* screen_ = nullptr;
  const Mouse* mouse_ = nullptr;
  InputSink* input_ = nullptr;
  KeyPairing pairing_;
  std::vector<PcKey> keys_;
  // Where we last put the OS pointer, so that the motion this causes reads back exactly.
  std::optional<std::pair<DriverPoint, DriverPoint>> warp_;  // window point, driver point
};

std::int64_t DesktopHost::time_of_day_ns() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const auto seconds = floor<std::chrono::seconds>(now.time_since_epoch());
  const std::time_t whole = static_cast<std::time_t>(seconds.count());
  std::tm local{};
  localtime_r(&whole, &local);
  const std::int64_t of_day = (local.tm_hour * 60 + local.tm_min) * 60LL + local.tm_sec;
  return of_day * 1'000'000'000 +
         duration_cast<nanoseconds>(now.time_since_epoch() - seconds).count();
}

void DesktopHost::show() {
  if (screen_ == nullptr) return;
  window_.show(*screen_, options_.mouse ? mouse_ : nullptr);
  speaker_.start();
}

void DesktopHost::wait_until(std::int64_t deadline_ns) {
  for (;;) {
    show();
    speaker_.close_if_due(now_ns());
    if (now_ns() >= deadline_ns) {
      drain();
      return;
    }
    SDL_Event event;
    if (next_event(event, deadline_ns)) {
      const bool input = handle(event);
      if (drain() || input) return;
    }
  }
}

void DesktopHost::wait_input() {
  for (;;) {
    show();
    speaker_.close_if_due(now_ns());
    SDL_Event event;
    if (next_event(event, std::nullopt)) {
      const bool input = handle(event);
      if (drain() || input) return;
    }
  }
}

// Sleeps until an event comes or the deadline, or until the quiet speaker is due to close.
bool DesktopHost::next_event(SDL_Event& event, std::optional<std::int64_t> deadline_ns) {
  std::optional<std::int64_t> wake = speaker_.close_due_ns();
  if (deadline_ns && (!wake || *deadline_ns < *wake)) wake = deadline_ns;
  if (!wake) {
    if (SDL_WaitEvent(&event) != 0) return true;
    throw std::runtime_error(std::string("lost the window's events: ") + SDL_GetError());
  }
  const std::int64_t left = std::max<std::int64_t>(*wake - now_ns(), 0);
  // Rounded up, so the wait does not wake just short of its deadline to sleep again.
  const std::int64_t ms =
      std::min<std::int64_t>((left + 999'999) / 1'000'000, std::numeric_limits<int>::max());
  return SDL_WaitEventTimeout(&event, static_cast<int>(ms)) != 0;
}

// Everything that is already waiting, then any key still held back for its text.
bool DesktopHost::drain() {
  bool input = false;
  SDL_Event event;
  for (;;) {
    while (SDL_PollEvent(&event) != 0) input = handle(event) || input;
    // An input method may send a key's text a moment after the key: give it that moment.
    if (!pairing_.waiting_for_text() || SDL_WaitEventTimeout(&event, kTextWaitMs) == 0) break;
    input = handle(event) || input;
  }
  pairing_.flush(keys_);
  return deliver_keys() || input;
}

bool DesktopHost::deliver_keys() {
  const bool any = !keys_.empty();
  for (const PcKey& key : keys_) {
    if (input_ != nullptr) input_->key(key.ascii, key.scan);
  }
  keys_.clear();
  return any;
}

bool DesktopHost::handle(const SDL_Event& event) {
  // A key held back for its text is settled by whatever comes next, but for its own release.
  if (event.type != SDL_TEXTINPUT && event.type != SDL_KEYUP) pairing_.flush(keys_);
  bool input = false;
  switch (event.type) {
    case SDL_QUIT:
      throw RunEnded(0);
    case SDL_WINDOWEVENT:
      input = handle_window(event.window);
      break;
    case SDL_KEYDOWN:
      input = handle_key(event.key);
      break;
    case SDL_TEXTINPUT:
      pairing_.text(event.text.text, keys_);
      break;
    case SDL_MOUSEMOTION:
      input = move_pointer(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN: {
      input = move_pointer(event.button.x, event.button.y);
      const int button = event.button.button == SDL_BUTTON_LEFT    ? 0
                         : event.button.button == SDL_BUTTON_RIGHT ? 1
                                                                   : -1;
      if (options_.mouse && button >= 0 && input_ != nullptr) {
        input_->press(button);
        input = true;
      }
      break;
    }
    default:
      if (event.type == rested_event_) speaker_.rest_if_idle(now_ns());
      break;
  }
  return deliver_keys() || input;
}

bool DesktopHost::handle_window(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      throw RunEnded(0);
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      warp_.reset();
      window_.invalidate();
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
      window_.invalidate();
      break;
    default:
      break;
  }
  return false;
}

bool DesktopHost::handle_key(const SDL_KeyboardEvent& event) {
  const KeyMods mods = ModsOf(event.keysym.mod);
  const int scancode = event.keysym.scancode;
  if (IsFullscreenToggle(scancode, mods)) {
    if (event.repeat == 0) window_.toggle_fullscreen();
    return false;
  }
  pairing_.key_down(scancode, mods, keys_);
  return false;
}

bool DesktopHost::move_pointer(int window_x, int window_y) {
  if (!options_.mouse || screen_ == nullptr || input_ == nullptr) return false;
  DriverPoint point = WindowToDriver(window_.picture_rect(screen_->mode()), window_x, window_y);
  if (warp_ && warp_->first == DriverPoint{window_x, window_y}) {
    point = warp_->second;
  } else {
    warp_.reset();
  }
  if (mouse_ != nullptr && point.x == mouse_->x() && point.y == mouse_->y()) return false;
  input_->pointer(point.x, point.y);
  return true;
}

void DesktopHost::warp_pointer(int x, int y) {
  // Only a pointer that is over our focused window is ours to move; elsewhere the player is
  // busy with something else, and the drawn pointer moves alone until the real one comes back.
  if (!options_.mouse || screen_ == nullptr || !window_.has_focus()) return;
  const DriverPoint target = DriverToWindow(window_.picture_rect(screen_->mode()), {x, y});
  SDL_WarpMouseInWindow(window_.sdl_window(), target.x, target.y);
  warp_ = std::pair(target, DriverPoint{x, y});
}

}  // namespace

std::unique_ptr<Host> OpenDesktopHost(const DesktopOptions& options) {
  return std::make_unique<DesktopHost>(options);
}

}  // namespace velt
