// SPDX-License-Identifier: MIT
#include "platform/sdl/sdl_host.h"

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/devices/clock.h"
#include "platform/devices/mouse.h"
#include "platform/devices/screen.h"
#include "platform/sdl/keymap.h"
#include "platform/sdl/sdl_speaker.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/x11_window.h"

namespace velt {
namespace {

// A terminal closed under the game hangs it up. SDL turns SIGINT and SIGTERM into its quit
// event, which closes the game as the window's close button does (the recording ends with
// `close`, the trace with its end line); a hang-up is handed on as SIGTERM to be the same.
void HangUp(int) {
  std::raise(SIGTERM);
}

// Hang-ups end the game as SIGTERM does while SDL watches for it; unless they were ignored
// before (nohup), or SDL was told to leave signals alone.
class HangUpAsQuit {
 public:
  HangUpAsQuit() {
    struct sigaction term {};
    if (sigaction(SIGTERM, nullptr, &term) != 0 || term.sa_handler == SIG_DFL ||
        term.sa_handler == SIG_IGN || sigaction(SIGHUP, nullptr, &before_) != 0 ||
        before_.sa_handler != SIG_DFL) {
      return;
    }
    struct sigaction hang_up {};
    hang_up.sa_handler = HangUp;
    sigemptyset(&hang_up.sa_mask);
    installed_ = sigaction(SIGHUP, &hang_up, nullptr) == 0;
  }
  ~HangUpAsQuit() {
    if (installed_) sigaction(SIGHUP, &before_, nullptr);
  }
  HangUpAsQuit(const HangUpAsQuit&) = delete;
  HangUpAsQuit& operator=(const HangUpAsQuit&) = delete;

 private:
  struct sigaction before_ {};
  bool installed_ = false;
};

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
    hang_up_.emplace();
  }
  ~SdlVideo() {
    hang_up_.reset();
    // SDL's video would close a window destroyed under us, and wait for ever for it to hide; the
    // process ends now anyway, and the display connection with it.
    if (X11Window::Vanished()) return;
    SDL_Quit();
  }
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;

 private:
  std::optional<HangUpAsQuit> hang_up_;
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

std::int64_t SteadyNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

class DesktopHost final : public LiveHost {
 public:
  DesktopHost(const DesktopOptions& options, LiveOptions live)
      : LiveHost(std::move(live), SteadyNs, LocalTimeOfDayNs),
        options_(options),
        window_(options),
        rested_event_(SDL_RegisterEvents(1)),
        speaker_(rested_event_, 0, [this] { return real_ns(); }) {
    entitle();
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
  }

 private:
  void show(const Screen& screen, const Mouse* mouse) override;
  void poll() override;
  void sleep(std::optional<std::int64_t> until_ns) override;
  void play(const Sound& sound, std::int64_t real_now_ns) override;
  void move_real_pointer(int x, int y) override;

  void entitle();
  bool next_event(SDL_Event& event, std::optional<std::int64_t> real_deadline_ns);
  void handle(const SDL_Event& event);
  void handle_window(const SDL_WindowEvent& event);
  void handle_key(const SDL_KeyboardEvent& event);
  void move_pointer(int window_x, int window_y);
  [[noreturn]] void quit();
  void post_keys();

  DesktopOptions options_;
  SdlVideo sdl_;
  DesktopWindow window_;
  std::uint32_t rested_event_;
  SpeakerOutput speaker_;
  KeyPairing pairing_;
  std::vector<Key> keys_;
  bool titled_silent_ = false;  // the title says there is no sound
  // Where we last put the OS pointer, so that the motion this causes reads back exactly.
  std::optional<std::pair<DriverPoint, DriverPoint>> warp_;  // window point, driver point
};

// The window's title says a replay is one, and that the game is silent when no sound device
// could be opened: a player who started it from a menu sees no terminal.
void DesktopHost::entitle() {
  std::string title = options_.title;
  if (speaker_.silent()) title += " (no sound)";
  SDL_SetWindowTitle(window_.sdl_window(), title.c_str());
}

void DesktopHost::show(const Screen& screen, const Mouse* mouse) {
  window_.show(screen, mouse);
  speaker_.start();
  if (speaker_.silent() && !titled_silent_) {
    titled_silent_ = true;
    entitle();
  }
  speaker_.close_if_due(real_ns());
}

// A game that has fallen behind real time (its own work took a while) is heard now, not in the
// past, where the sound device could only cut the tone short.
void DesktopHost::play(const Sound& sound, std::int64_t real_now_ns) {
  Sound real = sound;
  real.start_ns = std::max(sound.start_ns, real_now_ns);
  speaker_.play(real, real_now_ns);
}

// Everything that is already waiting, then any key still held back for its text.
void DesktopHost::poll() {
  SDL_Event event;
  for (;;) {
    while (SDL_PollEvent(&event) != 0) handle(event);
    // An input method may send a key's text a moment after the key: give it that moment.
    if (!pairing_.waiting_for_text() || SDL_WaitEventTimeout(&event, kTextWaitMs) == 0) break;
    handle(event);
  }
  pairing_.flush(keys_);
  post_keys();
}

void DesktopHost::sleep(std::optional<std::int64_t> until_ns) {
  SDL_Event event;
  if (next_event(event, until_ns)) handle(event);
}

// Sleeps until an event comes or the deadline, or until the quiet speaker is due to close.
bool DesktopHost::next_event(SDL_Event& event, std::optional<std::int64_t> real_deadline_ns) {
  std::optional<std::int64_t> wake = speaker_.close_due_ns();
  if (real_deadline_ns && (!wake || *real_deadline_ns < *wake)) wake = real_deadline_ns;
  if (!wake) {
    if (SDL_WaitEvent(&event) != 0) return true;
    throw std::runtime_error(std::string("lost the window's events: ") + SDL_GetError());
  }
  const std::int64_t left = std::max<std::int64_t>(*wake - real_ns(), 0);
  // SDL waits in whole milliseconds, and a wake-up up to one late would show as an uneven beat in
  // the tones that follow their waits: it wakes us short of the deadline, and the last stretch is
  // slept to the microsecond (an event that comes meanwhile waits that long at most).
  if (left < 2'000'000) {
    std::this_thread::sleep_for(std::chrono::nanoseconds(left));
    return SDL_PollEvent(&event) != 0;
  }
  const std::int64_t ms =
      std::min<std::int64_t>(left / kNsPerMs - 1, std::numeric_limits<int>::max());
  return SDL_WaitEventTimeout(&event, static_cast<int>(ms)) != 0;
}

// The keys the pairing settled go to the game.
void DesktopHost::post_keys() {
  for (const Key& typed : keys_) key(typed);
  keys_.clear();
}

// The window was closed, or Ctrl+C pressed: the keys still held back go first.
void DesktopHost::quit() {
  pairing_.flush(keys_);
  post_keys();
  close();
}

void DesktopHost::handle(const SDL_Event& event) {
  // A key held back for its text is settled by whatever comes next, but for its own release.
  if (event.type != SDL_TEXTINPUT && event.type != SDL_KEYUP) pairing_.flush(keys_);
  switch (event.type) {
    case SDL_QUIT:
      quit();
    case SDL_WINDOWEVENT:
      handle_window(event.window);
      break;
    case SDL_KEYDOWN:
      handle_key(event.key);
      break;
    case SDL_KEYUP:
      key_up(event.key.keysym.scancode);
      break;
    case SDL_TEXTINPUT:
      pairing_.text(event.text.text, keys_);
      break;
    case SDL_MOUSEMOTION:
      move_pointer(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
      move_pointer(event.button.x, event.button.y);
      press(event.button.button == SDL_BUTTON_LEFT    ? 0
            : event.button.button == SDL_BUTTON_RIGHT ? 1
                                                      : -1);
      break;
    default:
      if (event.type == rested_event_) speaker_.rest_if_idle(real_ns());
      break;
  }
  post_keys();
}

void DesktopHost::handle_window(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      quit();
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      warp_.reset();
      window_.invalidate();
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
      window_.invalidate();
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // The release of a Tab held while the focus went elsewhere never comes.
      fast_forward(false);
      break;
    default:
      break;
  }
}

void DesktopHost::handle_key(const SDL_KeyboardEvent& event) {
  const KeyMods mods = ModsOf(event.keysym.mod);
  switch (key_down(event.keysym.scancode, mods, event.repeat != 0)) {
    case HostKey::Fullscreen:
      if (event.repeat == 0) window_.toggle_fullscreen();
      break;
    case HostKey::Game:
      pairing_.key_down(event.keysym.scancode, mods, keys_);
      break;
    default:
      break;
  }
}

void DesktopHost::move_pointer(int window_x, int window_y) {
  if (screen() == nullptr) return;
  DriverPoint point = WindowToDriver(window_.picture_rect(screen()->mode()), window_x, window_y);
  if (warp_ && warp_->first == DriverPoint{window_x, window_y}) {
    point = warp_->second;
  } else {
    warp_.reset();
  }
  pointer(point.x, point.y);
}

// Only a pointer that is over our focused window is ours to move; elsewhere the player is busy
// with something else, and the drawn pointer moves alone until the real one comes back.
void DesktopHost::move_real_pointer(int x, int y) {
  if (!window_.has_focus()) return;
  const DriverPoint target = DriverToWindow(window_.picture_rect(screen()->mode()), {x, y});
  SDL_WarpMouseInWindow(window_.sdl_window(), target.x, target.y);
  warp_ = std::pair(target, DriverPoint{x, y});
}

}  // namespace

std::unique_ptr<Host> OpenDesktopHost(const DesktopOptions& window, LiveOptions live) {
  return std::make_unique<DesktopHost>(window, std::move(live));
}

}  // namespace velt
