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
#include "platform/exit_codes.h"
#include "platform/input_router.h"
#include "platform/output/game_clock.h"
#include "platform/sdl/keymap.h"
#include "platform/sdl/sdl_speaker.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/x11_window.h"
#include "platform/trace/live_replay.h"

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

class DesktopHost final : public Host {
 public:
  explicit DesktopHost(const DesktopOptions& options)
      : options_(options),
        epoch_(std::chrono::steady_clock::now()),
        start_time_of_day_ns_(options.time_of_day_ns.value_or(LocalTimeOfDayNs())),
        clock_(options.speed),
        window_(options),
        rested_event_(SDL_RegisterEvents(1)),
        speaker_(rested_event_, 0, [this] { return real_ns(); }) {
    if (options.replay) {
      replay_.emplace(*options.replay);
      entitle();
    }
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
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
  void wait_until(std::int64_t deadline_ns) override;
  void wait_input() override;

  void sound(const Sound& sound) override;
  bool has_mouse() override { return options_.mouse; }
  void warp_pointer(int x, int y) override;

 private:
  std::int64_t real_ns() const {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() -
                                                                epoch_)
        .count();
  }
  std::int64_t scaled_now() const { return clock_.scaled(real_ns()); }
  void entitle();
  void show();
  void sleep_until(std::optional<std::int64_t> deadline_ns);
  bool next_event(SDL_Event& event, std::optional<std::int64_t> deadline_ns);
  void drain();
  void handle(const SDL_Event& event);
  void handle_window(const SDL_WindowEvent& event);
  void handle_key(const SDL_KeyboardEvent& event);
  void move_pointer(int window_x, int window_y);
  bool hand_over(std::optional<std::int64_t> deadline_ns);
  [[noreturn]] void close();
  void post_keys();

  DesktopOptions options_;
  std::chrono::steady_clock::time_point epoch_;
  std::int64_t start_time_of_day_ns_;
  GameClock clock_;
  std::optional<LiveReplay> replay_;
  SdlVideo sdl_;
  DesktopWindow window_;
  std::uint32_t rested_event_;
  SpeakerOutput speaker_;
  const Screen* screen_ = nullptr;
  const Mouse* mouse_ = nullptr;
  InputRouter* router_ = nullptr;
  KeyPairing pairing_;
  std::vector<Key> keys_;
  std::optional<std::int64_t> deadline_;  // of the wait the game is in; none: a wait for input
  bool titled_silent_ = false;            // the title says there is no sound
  // Where we last put the OS pointer, so that the motion this causes reads back exactly.
  std::optional<std::pair<DriverPoint, DriverPoint>> warp_;  // window point, driver point
};

// The window's title says a replay is one, and that the game is silent when no sound device
// could be opened: a player who started it from a menu sees no terminal.
void DesktopHost::entitle() {
  std::string title = replay_ ? "Velt: replay" : "Velt";
  if (speaker_.silent()) title += " (no sound)";
  SDL_SetWindowTitle(window_.sdl_window(), title.c_str());
}

void DesktopHost::show() {
  if (screen_ == nullptr) return;
  window_.show(*screen_, options_.mouse ? mouse_ : nullptr);
  speaker_.start();
  if (speaker_.silent() && !titled_silent_) {
    titled_silent_ = true;
    entitle();
  }
}

// Tones are timed on the game's clock; the speaker plays them in real time, shorter when the
// clock runs faster, at their own pitch.
void DesktopHost::sound(const Sound& sound) {
  Sound real = sound;
  // A game that has fallen behind real time (its own work took a while) is heard now, not in the
  // past, where the sound device could only cut the tone short.
  const std::int64_t now = real_ns();
  real.start_ns = std::max(clock_.real(sound.start_ns), now);
  real.length_ns = sound.length_ns / clock_.speed();
  speaker_.play(real, now);
}

void DesktopHost::wait_until(std::int64_t deadline_ns) {
  if (replay_) {
    replay_->wait_until(deadline_ns, clock_, *router_, [this](std::int64_t t) { sleep_until(t); });
    return;
  }
  deadline_ = deadline_ns;
  for (;;) {
    show();
    speaker_.close_if_due(real_ns());
    if (scaled_now() >= deadline_ns) {
      drain();
      if (!hand_over(deadline_ns)) clock_.reach(deadline_ns);
      return;
    }
    SDL_Event event;
    if (next_event(event, deadline_ns)) {
      handle(event);
      drain();
      if (hand_over(deadline_ns)) return;
    }
  }
}

void DesktopHost::wait_input() {
  if (replay_) {
    replay_->wait_input(clock_, *router_, [this](std::int64_t t) { sleep_until(t); });
    return;
  }
  deadline_.reset();
  for (;;) {
    show();
    speaker_.close_if_due(real_ns());
    SDL_Event event;
    if (next_event(event, std::nullopt)) {
      handle(event);
      drain();
      if (hand_over(std::nullopt)) return;
    }
  }
}

// What came in during this wait goes to the game now, at the time the game's clock gives it.
// A pointer that came back to where it was is nothing for the game: the wait goes on.
bool DesktopHost::hand_over(std::optional<std::int64_t> deadline_ns) {
  if (router_ == nullptr || !router_->ready()) return false;
  return router_->hand_over(clock_.input_at(real_ns(), deadline_ns));
}

// The keys the pairing settled go to the router; a replay takes none of the player's.
void DesktopHost::post_keys() {
  if (!replay_ && router_ != nullptr) {
    for (const Key& key : keys_) router_->key(key.ascii, key.scan);
  }
  keys_.clear();
}

// The window was closed, or Ctrl+C pressed: what came before goes first, then the close.
void DesktopHost::close() {
  if (replay_) router_->end(kExitDone, "window closed");
  pairing_.flush(keys_);
  post_keys();
  hand_over(deadline_);
  InputEvent close;
  close.kind = InputEvent::Kind::Close;
  router_->post(close);
  router_->hand_over(clock_.input_at(real_ns(), deadline_));
  throw RunEnded(kExitDone);  // the close has ended the run already
}

// Sleeps until a time on the game's scale, handling the window meanwhile (the player's own
// input counts for nothing in a replay).
void DesktopHost::sleep_until(std::optional<std::int64_t> deadline_ns) {
  for (;;) {
    show();
    speaker_.close_if_due(real_ns());
    if (deadline_ns && scaled_now() >= *deadline_ns) return;
    SDL_Event event;
    if (next_event(event, deadline_ns)) {
      handle(event);
      drain();
    }
  }
}

// Sleeps until an event comes or the deadline, or until the quiet speaker is due to close.
bool DesktopHost::next_event(SDL_Event& event, std::optional<std::int64_t> deadline_ns) {
  std::optional<std::int64_t> wake = speaker_.close_due_ns();
  if (deadline_ns) {
    const std::int64_t real_deadline = clock_.real(*deadline_ns);
    if (!wake || real_deadline < *wake) wake = real_deadline;
  }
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

// Everything that is already waiting, then any key still held back for its text.
void DesktopHost::drain() {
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

void DesktopHost::handle(const SDL_Event& event) {
  // A key held back for its text is settled by whatever comes next, but for its own release.
  if (event.type != SDL_TEXTINPUT && event.type != SDL_KEYUP) pairing_.flush(keys_);
  switch (event.type) {
    case SDL_QUIT:
      close();
    case SDL_WINDOWEVENT:
      handle_window(event.window);
      break;
    case SDL_KEYDOWN:
      handle_key(event.key);
      break;
    case SDL_KEYUP:
      if (event.key.keysym.scancode == SDL_SCANCODE_TAB) {
        clock_.set_speed(real_ns(), options_.speed);
      }
      break;
    case SDL_TEXTINPUT:
      pairing_.text(event.text.text, keys_);
      break;
    case SDL_MOUSEMOTION:
      move_pointer(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN: {
      move_pointer(event.button.x, event.button.y);
      const int button = event.button.button == SDL_BUTTON_LEFT    ? 0
                         : event.button.button == SDL_BUTTON_RIGHT ? 1
                                                                   : -1;
      if (options_.mouse && button >= 0 && !replay_ && router_ != nullptr) router_->press(button);
      break;
    }
    default:
      if (event.type == rested_event_) speaker_.rest_if_idle(real_ns());
      break;
  }
  post_keys();
}

void DesktopHost::handle_window(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      close();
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
      clock_.set_speed(real_ns(), options_.speed);
      break;
    default:
      break;
  }
}

void DesktopHost::handle_key(const SDL_KeyboardEvent& event) {
  const KeyMods mods = ModsOf(event.keysym.mod);
  const int scancode = event.keysym.scancode;
  if (IsFullscreenToggle(scancode, mods)) {
    if (event.repeat == 0) window_.toggle_fullscreen();
    return;
  }
  // Tab fast-forwards while it is held: the window's key, never the game's.
  if (scancode == SDL_SCANCODE_TAB) {
    if (event.repeat == 0)
      clock_.set_speed(real_ns(), std::max(options_.speed, GameClock::kFastForward));
    return;
  }
  if (replay_) {
    if (scancode == SDL_SCANCODE_ESCAPE) router_->end(kExitDone, "replay stopped");
    return;
  }
  if (options_.own_key && !mods.ctrl && !mods.alt && !mods.altgr && event.repeat == 0 &&
      options_.own_key(CodeForUsage(scancode))) {
    pairing_.taken();
    return;
  }
  pairing_.key_down(scancode, mods, keys_);
}

void DesktopHost::move_pointer(int window_x, int window_y) {
  if (!options_.mouse || screen_ == nullptr || replay_ || router_ == nullptr) return;
  DriverPoint point = WindowToDriver(window_.picture_rect(screen_->mode()), window_x, window_y);
  if (warp_ && warp_->first == DriverPoint{window_x, window_y}) {
    point = warp_->second;
  } else {
    warp_.reset();
  }
  router_->pointer(point.x, point.y);
}

void DesktopHost::warp_pointer(int x, int y) {
  // Only a pointer that is over our focused window is ours to move; elsewhere the player is
  // busy with something else, and the drawn pointer moves alone until the real one comes back.
  // A replay leaves the player's pointer alone.
  if (!options_.mouse || screen_ == nullptr || replay_ || !window_.has_focus()) return;
  const DriverPoint target = DriverToWindow(window_.picture_rect(screen_->mode()), {x, y});
  SDL_WarpMouseInWindow(window_.sdl_window(), target.x, target.y);
  warp_ = std::pair(target, DriverPoint{x, y});
}

}  // namespace

std::unique_ptr<Host> OpenDesktopHost(const DesktopOptions& options) {
  return std::make_unique<DesktopHost>(options);
}

}  // namespace velt
