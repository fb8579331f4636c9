// SPDX-License-Identifier: MIT
#include "platform/sdl/x11_window.h"

#include <SDL_syswm.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

// Xlib last: its macros (None, Bool, Status) would trample on everything after them.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace velt {
namespace {

std::atomic<unsigned long> g_our_window{0};
std::atomic<bool> g_gone{false};

// Once: a line for the player, and the same way out as the close button.
void EndAsClosed(const char* why) {
  if (g_gone.exchange(true)) return;
  std::fprintf(stderr, "velt: %s\n", why);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
}

// Xlib's own handler prints the error and exits with 1. An error about our window means it is
// gone; anything else is a request that failed harmlessly (SDL asks about windows that may have
// vanished meanwhile, such as a window manager's) and the game goes on.
int OnError(Display*, XErrorEvent* error) {
  const unsigned long ours = g_our_window.load();
  const bool gone = error->error_code == BadWindow || error->error_code == BadDrawable;
  if (gone && ours != 0 && error->resourceid == ours) {
    EndAsClosed("the window was destroyed from outside");
  }
  return 0;
}

// The connection to the display is lost (the X server went away): no window can be shown any
// more, and Xlib allows no return from here.
int OnConnectionLost(Display*) {
  std::fputs("velt: lost the connection to the display\n", stderr);
  std::fflush(stderr);
  std::_Exit(0);
}

// One property of a window as a list of 32-bit values (longs, as Xlib hands them out).
template <typename Use>
void ReadProperty(Display* display, Window window, Atom property, Atom type, Use use) {
  Atom actual = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, window, property, 0, 1024, False, type, &actual,
                                        &format, &count, &after, &data);
  if (status == Success && data != nullptr && actual == type && format == 32) {
    use(reinterpret_cast<const unsigned long*>(data), count);
  }
  if (data != nullptr) XFree(data);
}

// The window a running EWMH window manager names on the root, if it names itself there too
// (a manager that has gone leaves a stale name behind).
Window ManagerCheckWindow(Display* display) {
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == 0) return 0;
  Window named = 0;
  ReadProperty(display, DefaultRootWindow(display), check, XA_WINDOW,
               [&](const unsigned long* values, unsigned long count) {
                 if (count > 0) named = values[0];
               });
  if (named == 0) return 0;
  Window confirmed = 0;
  ReadProperty(display, named, check, XA_WINDOW,
               [&](const unsigned long* values, unsigned long count) {
                 if (count > 0) confirmed = values[0];
               });
  return confirmed == named ? named : 0;
}

}  // namespace

void GuardX11Connection() {
  XSetErrorHandler(&OnError);
  XSetIOErrorHandler(&OnConnectionLost);
}

X11Window::X11Window(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  display_ = info.info.x11.display;
  window_ = info.info.x11.window;
  g_our_window = window_;
  // The X server's word that the window is destroyed comes only as a raw X event.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  SDL_AddEventWatch(&X11Window::Watch, this);
}

bool X11Window::Vanished() {
  return g_gone;
}

X11Window::~X11Window() {
  if (display_ == nullptr) return;
  SDL_DelEventWatch(&X11Window::Watch, this);
  SDL_EventState(SDL_SYSWMEVENT, SDL_IGNORE);
}

int X11Window::Watch(void* self, SDL_Event* event) {
  if (event->type != SDL_SYSWMEVENT || event->syswm.msg == nullptr) return 0;
  const SDL_SysWMmsg& message = *event->syswm.msg;
  if (message.subsystem != SDL_SYSWM_X11) return 0;
  const XEvent& x = message.msg.x11.event;
  if (x.type == DestroyNotify &&
      x.xdestroywindow.window == static_cast<X11Window*>(self)->window_) {
    EndAsClosed("the window was destroyed from outside");
  }
  return 0;
}

std::optional<PixelSize> X11Window::size() const {
  if (display_ == nullptr || g_gone) return std::nullopt;
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(static_cast<Display*>(display_), window_, &attributes) == 0) {
    return std::nullopt;
  }
  return PixelSize{attributes.width, attributes.height};
}

bool X11Window::manager_fullscreens() const {
  if (display_ == nullptr) return true;  // not ours to know: SDL's fullscreen it is
  auto* display = static_cast<Display*>(display_);
  if (ManagerCheckWindow(display) == 0) return false;
  const Atom supported = XInternAtom(display, "_NET_SUPPORTED", True);
  const Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", True);
  if (supported == 0 || fullscreen == 0) return false;
  bool found = false;
  ReadProperty(display, DefaultRootWindow(display), supported, XA_ATOM,
               [&](const unsigned long* values, unsigned long count) {
                 for (unsigned long i = 0; i < count; ++i) found = found || values[i] == fullscreen;
               });
  return found;
}

}  // namespace velt
