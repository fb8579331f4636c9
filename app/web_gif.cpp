// SPDX-License-Identifier: MIT
#include "app/web_gif.h"

namespace velt::app {
namespace {

// Flattens GIF frames into one run of bytes. Numbers keep their low 16 bits, low byte first: 320
// goes out as 0x40, 0x01. Fields carry no tags, so a reader must take them in the order written.
void Put16(std::vector<std::uint8_t>& out, int value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutColours(std::vector<std::uint8_t>& out, const std::vector<std::uint32_t>& colours) {
  Put16(out, static_cast<int>(colours.size()));
  for (const std::uint32_t colour : colours) {
    // Red is the low byte: 0x112233 goes out as 0x33, 0x22, 0x11.
    for (int shift = 0; shift < 24; shift += 8)
      out.push_back(static_cast<std::uint8_t>(colour >> shift));
  }
}

}  // namespace

std::vector<std::uint8_t> PackGif(const trace::GifImage& image) {
  std::vector<std::uint8_t> out;
  Put16(out, image.width);
  Put16(out, image.height);
  PutColours(out, image.colours);
  // 70000 frames go out as 4464, then 1.
  Put16(out, static_cast<int>(image.frames.size() & 0xFFFF));
  Put16(out, static_cast<int>(image.frames.size() >> 16));
  for (const trace::GifFrame& frame : image.frames) {
    Put16(out, frame.rect.x);
    Put16(out, frame.rect.y);
    Put16(out, frame.rect.w);
    Put16(out, frame.rect.h);
    Put16(out, frame.delay_cs);
    PutColours(out, frame.colours);
    // No length precedes the indices: unless there are exactly w x h, later frames are misread.
    out.insert(out.end(), frame.indices.begin(), frame.indices.end());
  }
  return out;
}

}  // namespace velt::app
