#pragma once
// The seam between the virtual PC and the outside world. Every place where the old program
// spun on the BIOS (a wait, an input poll, a tone) ends up here. Devices call the host only to
// wait, show and sound; the game never sees it.

#include <cstdint>
#include <exception>
#include <string_view>

namespace velt {

class Screen;
class Mouse;

enum class ScreenMode { Text, Graphics };

// Which writer put a text on the screen (the headless trace tells them apart).
enum class TextWriter { PrintText, PrintAt, WriteAttrText };

// One sound handed to the host's output. Times are host nanoseconds (`Host::now_ns`).
struct Sound {
  enum class Kind { Tone, Bell };
  Kind kind = Kind::Tone;
  int hz = 0;          // tone frequency; 0 for the bell
  double ticks = 0.0;  // length as the caller gave it, in clock ticks
  std::int64_t start_ns = 0;
  std::int64_t length_ns = 0;
};

// Where the host delivers input. The PC implements it: keys go into the BIOS buffer, pointer
// moves and button presses into the mouse driver.
class InputSink {
 public:
  virtual void key(std::uint8_t ascii, std::uint8_t scan) = 0;
  virtual void pointer(int x, int y) = 0;  // mouse driver coordinates, 0..639 x 0..199
  virtual void press(int button) = 0;      // 0 left, 1 right

 protected:
  ~InputSink() = default;
};

// Thrown by a host to end the run from wherever the program waits: the window was closed,
// Ctrl+C was pressed, or a script ran out. Only main() catches it.
class RunEnded : public std::exception {
 public:
  explicit RunEnded(int exit_code) : exit_code_(exit_code) {}
  int exit_code() const { return exit_code_; }
  const char* what() const noexcept override { return "run ended"; }

 private:
  int exit_code_;
};

// Notified by the screen of every text written and every mode switch.
class ScreenObserver {
 public:
  virtual void on_text(TextWriter writer, int row, int column, std::string_view text) = 0;
  virtual void on_mode(ScreenMode mode) = 0;

 protected:
  ~ScreenObserver() = default;
};

class Host : public ScreenObserver {
 public:
  virtual ~Host() = default;

  // Called once by the PC before anything else: what to show and where input goes.
  virtual void attach(const Screen& screen, const Mouse& mouse, InputSink& input) = 0;

  // Monotonic time in nanoseconds: real on the desktop, virtual in headless runs.
  virtual std::int64_t now_ns() = 0;
  // Local time of day, nanoseconds since midnight (the coin toss seeds from its seconds).
  virtual std::int64_t time_of_day_ns() = 0;

  // Blocks until `deadline_ns` or until input arrives, whichever is first, delivering input to
  // the sink. May return early; callers loop until their deadline has passed. Shows the screen
  // first if it or the pointer changed.
  virtual void wait_until(std::int64_t deadline_ns) = 0;
  // The program waits for input and nothing is pending: blocks until at least one input event
  // has been delivered. Shows the screen first if it or the pointer changed.
  virtual void wait_input() = 0;

  // Starts a sound and returns at once; the speaker device does the queueing and the waiting.
  virtual void sound(const Sound& sound) = 0;

  // Whether a mouse is offered to the program (the mouse driver's reset asks).
  virtual bool has_mouse() = 0;
  // The program moved the pointer (mouse driver coordinates): move the real one with it.
  virtual void warp_pointer(int x, int y) = 0;

  // The run ends with this exit code (called by main() just before it returns).
  virtual void finish(int exit_code) { (void)exit_code; }

  void on_text(TextWriter, int, int, std::string_view) override {}
  void on_mode(ScreenMode) override {}
};

// Runs a program on the host to its end: a RunEnded from the host becomes the exit code, and
// the host is told the code. main() runs the game this way, and so do the tests. A template: in
// the web page nothing of the library may stand between the sleeping game and its entry.
template <class Program>
int RunToEnd(Host& host, Program&& program) {
  int code = 0;
  try {
    code = program();
  } catch (const RunEnded& ended) {
    code = ended.exit_code();
  }
  host.finish(code);
  return code;
}

}  // namespace velt
