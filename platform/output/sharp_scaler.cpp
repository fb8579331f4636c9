// SPDX-License-Identifier: MIT
#include "platform/output/sharp_scaler.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace velt {
namespace {

// Paints a picture into a window frame from tables that name, for each output column and row, the
// two source pixels to mix and their weight. draw blackens the surroundings and hands the rest to
// redraw, which clips the area, rebuilds the tables when sizes or scaling change, and lets paint
// mix rows already scaled across. The two row buffers hold results for one paint call only.
// ChangedArea and WindowArea narrow the work to an area for redraw, which relies on the frame
// still holding the earlier drawing elsewhere.
constexpr std::uint32_t Xrgb(std::uint32_t rgba) {
  return 0xFF000000u | (rgba & 0xFFu) << 16 | (rgba & 0xFF00u) | (rgba >> 16 & 0xFFu);
}

// Weights are 256ths and the two shares add up to 256, so no channel exceeds 255 or spills into
// its neighbour: black and white at weight 128 give 127.
std::uint32_t Blend(std::uint32_t a, std::uint32_t b, unsigned weight) {
  if (weight == 0 || a == b) return a;
  const unsigned keep = 256 - weight;
  const auto channel = [&](int shift) {
    return ((a >> shift & 0xFFu) * keep + (b >> shift & 0xFFu) * weight) >> 8 << shift;
  };
  return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

}  // namespace

// With scale 2, 200 source rows over 480 output rows count as 400. Output row 1 falls between
// enlarged rows 0 and 1, both source row 0, so its weight is 0; row 2 falls between 1 and 2,
// giving source rows 0 and 1 with weight 560 * 256 / 960 = 149.
std::vector<SharpScaler::Tap> SharpScaler::Taps(int extent, int source, int scale, bool nearest) {
  std::vector<Tap> taps(static_cast<std::size_t>(std::max(extent, 0)));
  if (nearest) {
    for (int i = 0; i < extent; ++i) {
      // The source pixel under the output pixel's centre.
      const auto at =
          static_cast<int>((2 * static_cast<std::int64_t>(i) + 1) * source / (2 * extent));
      taps[static_cast<std::size_t>(i)] = {at, at, 0};
    }
    return taps;
  }
  const std::int64_t enlarged = static_cast<std::int64_t>(source) * scale;
  for (int i = 0; i < extent; ++i) {
    // The output pixel's centre on the enlarged picture, less half a pixel: linear sampling.
    const std::int64_t numerator = std::max<std::int64_t>((2 * i + 1) * enlarged - extent, 0);
    const std::int64_t denominator = 2 * static_cast<std::int64_t>(extent);
    const std::int64_t at = std::min(numerator / denominator, enlarged - 1);
    // The last enlarged pixel is its own neighbour, so the far edge never reads past the source.
    const std::int64_t next = std::min(at + 1, enlarged - 1);
    Tap& tap = taps[static_cast<std::size_t>(i)];
    tap.first = static_cast<int>(at / scale);
    tap.second = static_cast<int>(next / scale);
    tap.weight = tap.first == tap.second
                     ? 0u
                     : static_cast<unsigned>(numerator % denominator * 256 / denominator);
  }
  return taps;
}

void SharpScaler::draw(const RgbaImage& picture, const Layout& layout, std::uint32_t* frame,
                       int width, int height, int pitch) {
  // Black only around the picture: what lies under it is painted next.
  const Rect& dest = layout.dest;
  // Clamping right from left upwards keeps both fill counts below from going negative, even when
  // the picture's place lies partly or wholly outside the frame.
  const int left = std::clamp(dest.x, 0, width), right = std::clamp(dest.x + dest.w, left, width);
  const int top = std::clamp(dest.y, 0, height), bottom = std::clamp(dest.y + dest.h, top, height);
  const bool painted = dest.w > 0 && dest.h > 0 && picture.width > 0 && picture.height > 0;
  for (int y = 0; y < height; ++y) {
    std::uint32_t* row = frame + y * pitch;
    if (!painted || y < top || y >= bottom) {
      std::fill_n(row, width, 0xFF000000u);
      continue;
    }
    std::fill_n(row, left, 0xFF000000u);
    std::fill_n(row + right, width - right, 0xFF000000u);
  }
  redraw(picture, layout, frame, width, height, pitch, dest);
}

void SharpScaler::redraw(const RgbaImage& picture, const Layout& layout, std::uint32_t* frame,
                         int width, int height, int pitch, Rect area) {
  const Rect& dest = layout.dest;
  if (dest.w <= 0 || dest.h <= 0 || picture.width <= 0 || picture.height <= 0) return;
  const int left = std::max({area.x, dest.x, 0});
  const int top = std::max({area.y, dest.y, 0});
  const int right = std::min({area.x + area.w, dest.x + dest.w, width});
  const int bottom = std::min({area.y + area.h, dest.y + dest.h, height});
  if (left >= right || top >= bottom) return;
  // The tables span the whole destination, so one pair serves any area. Scale, nearest flag and
  // picture size share a number: scale 2, not nearest, width 320 gives 4 * 65536 + 320. The
  // initial zeros cannot match, as dest.w is positive here.
  const int key[4] = {dest.w, dest.h,
                      (layout.scale_x * 2 + layout.nearest_x) * 65536 + picture.width,
                      (layout.scale_y * 2 + layout.nearest_y) * 65536 + picture.height};
  if (!std::equal(key, key + 4, taps_for_)) {
    across_ = Taps(dest.w, picture.width, layout.scale_x, layout.nearest_x);
    down_ = Taps(dest.h, picture.height, layout.scale_y, layout.nearest_y);
    std::copy(key, key + 4, taps_for_);
  }
  paint(picture, layout, frame, pitch, {left, top, right - left, bottom - top});
}

// `area` lies within the picture's place and the frame.
void SharpScaler::paint(const RgbaImage& picture, const Layout& layout, std::uint32_t* frame,
                        int pitch, Rect area) {
  const Rect& dest = layout.dest;
  const int from = area.x - dest.x;
  const int to = from + area.w;
  // Slots filled by an earlier call may hold another picture or other columns, so nothing carries
  // over.
  row_in_slot_[0] = row_in_slot_[1] = -1;
  for (int y = area.y - dest.y; y < area.y + area.h - dest.y; ++y) {
    const Tap& tap = down_[static_cast<std::size_t>(y)];
    const std::uint32_t* upper = scaled_row(picture, tap.first, from, to);
    const std::uint32_t* lower = scaled_row(picture, tap.second, from, to);
    std::uint32_t* out = frame + (dest.y + y) * pitch + dest.x;
    if (tap.weight == 0) {
      std::copy(upper + from, upper + to, out + from);
      continue;
    }
    for (int x = from; x < to; ++x) out[x] = Blend(upper[x], lower[x], tap.weight);
  }
}

// One source row scaled across, for the output columns `from` to `to`; neighbouring rows go to
// the two slots in turn.
const std::uint32_t* SharpScaler::scaled_row(const RgbaImage& picture, int row, int from, int to) {
  // A tap's two rows are the same or adjacent, and adjacent rows differ in parity, so fetching the
  // lower one cannot overwrite the upper one still in use.
  const int slot = row % 2;
  std::vector<std::uint32_t>& buffer = rows_[slot];
  if (row_in_slot_[slot] == row) return buffer.data();
  buffer.resize(across_.size());
  const std::uint32_t* source = picture.pixels.data() + row * picture.width;
  for (int x = from; x < to; ++x) {
    const Tap& tap = across_[static_cast<std::size_t>(x)];
    buffer[static_cast<std::size_t>(x)] =
        Blend(Xrgb(source[tap.first]), Xrgb(source[tap.second]), tap.weight);
  }
  row_in_slot_[slot] = row;
  return buffer.data();
}

Rect ChangedArea(const RgbaImage& before, const RgbaImage& after) {
  if (before.width != after.width || before.height != after.height ||
      before.pixels.size() != after.pixels.size()) {
    return {0, 0, after.width, after.height};
  }
  int left = after.width, right = -1, top = -1, bottom = -1;
  for (int y = 0; y < after.height; ++y) {
    const std::uint32_t* a = before.pixels.data() + y * after.width;
    const std::uint32_t* b = after.pixels.data() + y * after.width;
    // Past this test the row holds a difference, which is what stops the two unbounded scans
    // below.
    if (std::equal(a, a + after.width, b)) continue;
    if (top < 0) top = y;
    bottom = y;
    int x = 0;
    while (a[x] == b[x]) ++x;
    left = std::min(left, x);
    x = after.width - 1;
    while (a[x] == b[x]) --x;
    right = std::max(right, x);
  }
  if (top < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

Rect WindowArea(const Layout& layout, int picture_w, int picture_h, const Rect& area) {
  const Rect& dest = layout.dest;
  if (area.w <= 0 || area.h <= 0 || picture_w <= 0 || picture_h <= 0) return {};
  // One source pixel more on each side: the smoothing blends across every edge.
  const auto edge = [](int at, int extent, int source) {
    return static_cast<int>(static_cast<std::int64_t>(std::clamp(at, 0, source)) * extent / source);
  };
  const int left = dest.x + edge(area.x - 1, dest.w, picture_w);
  const int top = dest.y + edge(area.y - 1, dest.h, picture_h);
  const int right = dest.x + edge(area.x + area.w + 1, dest.w, picture_w);
  const int bottom = dest.y + edge(area.y + area.h + 1, dest.h, picture_h);
  return {left, top, right - left, bottom - top};
}

}  // namespace velt
