// SPDX-License-Identifier: MIT
#pragma once
// The seam between the virtual PC and the outside world. Every place where the game spins on
// the BIOS (a wait, an input poll, a tone) ends up here. It carries input and output only:
// devices call the host to wait, show and sound, and the host posts what the player does into
// the PC's input router. The game never sees it.

#include <cstdint>
#include <exception>

namespace velt {

class Screen;
class Mouse;
class InputRouter;

// One sound handed to the host's output. Times are host nanoseconds (`Host::now_ns`).
struct Sound {
  enum class Kind { Tone, Bell };
  Kind kind = Kind::Tone;
  int hz = 0;  // tone frequency; 0 for the bell
  std::int64_t start_ns = 0;
  std::int64_t length_ns = 0;
};

// Where input goes into the PC: keys into the BIOS buffer, pointer moves and button presses
// into the mouse driver. The PC takes it from its input router, and the router takes the hosts'.
class InputSink {
 public:
  virtual void key(std::uint8_t ascii, std::uint8_t scan) = 0;
  virtual void pointer(int x, int y) = 0;  // mouse driver coordinates, 0..639 x 0..199
  virtual void press(int button) = 0;      // 0 left, 1 right

 protected:
  ~InputSink() = default;
};

// Ends the run from wherever the program waits: the window was closed, Ctrl+C was pressed, or a
// script ran out. The input router throws it; only main() catches it (`RunToEnd`).
class RunEnded : public std::exception {
 public:
  explicit RunEnded(int exit_code) : exit_code_(exit_code) {}
  int exit_code() const { return exit_code_; }
  const char* what() const noexcept override { return "run ended"; }

 private:
  int exit_code_;
};

class Host {
 public:
  virtual ~Host() = default;

  // Called once by the PC before anything else: what to show, and where input goes.
  virtual void attach(const Screen& screen, const Mouse& mouse, InputRouter& input) = 0;

  // Monotonic time in nanoseconds: real on the desktop, virtual in headless runs.
  virtual std::int64_t now_ns() = 0;
  // Local time of day, nanoseconds since midnight (the coin toss seeds from its seconds).
  virtual std::int64_t time_of_day_ns() = 0;

  // Blocks until `deadline_ns` or until input arrives, whichever is first, handing input over
  // through the router. May return early; callers loop until their deadline has passed. Shows
  // the screen first if it or the pointer changed.
  virtual void wait_until(std::int64_t deadline_ns) = 0;
  // The program waits for input and nothing is pending: blocks until at least one input event
  // has been handed over. Shows the screen first if it or the pointer changed.
  virtual void wait_input() = 0;

  // Starts a sound and returns at once; the speaker device does the queueing and the waiting.
  virtual void sound(const Sound& sound) = 0;

  // Whether a mouse is offered to the program (the mouse driver's reset asks).
  virtual bool has_mouse() = 0;
  // The program moved the pointer (mouse driver coordinates): move the real one with it.
  virtual void warp_pointer(int x, int y) = 0;
};

}  // namespace velt
