// SPDX-License-Identifier: MIT
#pragma once
// A run as the frames of an animated GIF: every picture the screen showed, in the colours it
// showed them, each frame only the rectangle that changed, each lasting the game's time until the
// next change. What encodes them (giflib here, the page's encoder there) only writes them out, so
// that both give the same pixels and delays.

#include <cstdint>
#include <vector>

#include "platform/output/layout.h"
#include "platform/output/render.h"

namespace velt::trace {

struct GifFrame {
  Rect rect;                             // where on the canvas it lies
  std::vector<std::uint8_t> indices{};   // rect.w x rect.h, row by row
  int delay_cs = 0;                      // hundredths of a second until the next frame
  std::vector<std::uint32_t> colours{};  // its own colour table, when the global one will not do
};

struct GifImage {
  int width = 0, height = 0;
  std::vector<std::uint32_t> colours{};  // the global colour table, RGBA as RgbaImage holds it
  std::vector<GifFrame> frames{};
};

struct GifTiming {
  int scale = 1;  // the canvas is 320 x 200 times this, nearest neighbour
  int speed = 1;  // the game's time runs this many times faster
};

// A frame shorter than this is left out, the next one shown at its time instead: browsers show
// a frame of 0 or 1 hundredths for a tenth of a second, which would stretch a quick animation.
inline constexpr int kGifShortestDelay = 2;
// The last picture stays at least this long, so that a GIF that loops shows how the run ended.
inline constexpr int kGifLastHold = 200;
// A frame's delay is 16 bits; a longer one goes on in frames that change nothing.
inline constexpr int kGifLongestDelay = 65535;

class GifFrames {
 public:
  explicit GifFrames(GifTiming timing);

  // The picture shown from `at_ns` on (RenderScreen's, the pointer drawn in): 320 x 200, or
  // 640 x 400 in the text mode.
  void show(const RgbaImage& picture, std::int64_t at_ns);
  // From `at_ns` on nothing is kept until the next `show`: the time between is left out.
  void pause(std::int64_t at_ns);
  // The run ended at `at_ns`: the frames, with their colours and delays. Nothing was shown: none.
  GifImage finish(std::int64_t at_ns);

  int width() const { return width_; }
  int height() const { return height_; }

 private:
  struct Pending {
    std::int64_t start_cs = 0;
    Rect rect;
    std::vector<std::uint16_t> ids{};
  };
  std::int64_t centiseconds(std::int64_t at_ns) const;
  void fit(const RgbaImage& picture);
  void seal();
  std::uint16_t id_of(std::uint32_t colour);

  GifTiming timing_;
  int width_, height_;
  RgbaImage last_;                      // the picture shown last
  std::vector<std::uint16_t> fitted_;   // that picture as colour ids on the canvas
  std::vector<std::uint16_t> base_;     // the canvas before the open frame
  std::vector<std::uint16_t> current_;  // the canvas with the open frame
  bool open_ = false;                   // the last frame may still be replaced
  std::int64_t open_start_cs_ = 0;
  std::vector<Pending> sealed_;
  std::vector<std::uint32_t> colours_;  // id -> RGBA
  std::vector<std::uint32_t> keys_;     // an open-addressing table of colour -> id + 1
  std::vector<std::uint16_t> slots_;
  std::int64_t origin_ns_ = -1;   // the time of the first picture kept
  std::int64_t left_out_cs_ = 0;  // the time paused so far
  std::int64_t paused_at_cs_ = -1;
};

}  // namespace velt::trace
