// SPDX-License-Identifier: MIT
#pragma once
// What the page's script does for the web host (platform/web/library.js). Times are
// milliseconds as the browser counts them.

#include <cstdint>

extern "C" {

// Events the page collected since the last call, oldest first.
enum VeltEventType {
  kVeltKey = 1,  // a key went down: a its usage, b the modifier bits, c 1 for a repeat
  kVeltMove = 2,
  kVeltPress = 3,
  kVeltResize = 4,
  kVeltHidden = 5,  // the page went out of sight
  kVeltShown = 6,   // and came back
  kVeltFast = 7,    // the fast-forward key (Tab, or the touch screen's button): a 1 held, 0 let go
  kVeltPoint = 8,   // the pointer put on pixel (a, b) of the picture, then button c pressed there
  kVeltKeyUp = 9,   // a key went up: a its usage
  kVeltStop = 10,   // stop the replay (the touch screen's control for it)
};
struct VeltEvent {
  int type;
  int a;  // key: USB usage; pointer: canvas x in device pixels
  int b;  // key: modifier bits (VeltMods); pointer: canvas y
  int c;  // press: button, 0 left, 1 right
};
enum VeltMods { kShift = 1, kCtrl = 2, kAlt = 4, kAltGr = 8, kCapsLock = 16, kNumLock = 32 };
int velt_next_event(VeltEvent* event);  // 0 when none is waiting

// Yields to the browser until an event arrives or `ms` have passed (never, for ms < 0).
void velt_sleep(double ms);
double velt_time_of_day_ms();

// Text the program hands the page as it is written: the recording of the game being played, and
// the trace of the run, each in whole lines.
enum VeltOutput { kVeltRecording = 1, kVeltTrace = 2 };
void velt_output(int channel, const char* text, int length);

// What the narrator tells the page for screen reader mode: a sentence, or the board.
enum VeltNarration { kVeltSentence = 1, kVeltBoard = 2 };
void velt_narrate(int kind, const char* text, int length);

// The canvas's size in device pixels, and a rectangle of a frame of that size shown on it.
void velt_canvas_size(int* width, int* height);
void velt_show(const std::uint32_t* frame, int width, int height, int x, int y, int w, int h);

// Web Audio: where a time of the program's clock falls on the audio clock, in seconds (-1
// without sound), a buffer of samples played from `when`, and stopping one at `when`.
double velt_audio_time(double host_ms);
int velt_play_samples(const std::int16_t* samples, int count, int rate, double when);
void velt_stop_samples(int id, double when);
void velt_stop_all_samples();
// A tone due at `host_ms` on the program's clock starts at `when` on the audio clock, and sounds
// `hz` for `length_ms` (0 for the bell).
void velt_tone_placed(double host_ms, double when, double length_ms, int hz);
}
