/*
 * Stretches in two passes: a source row is first scaled across to the output width, then each
 * output row mixes two such rows. For each axis, Taps works out which two source samples an output
 * pixel takes and in what proportion. draw blackens the frame, builds both tap lists and walks
 * down the output, while scaled_row keeps one stretched row per slot, so that output lines sharing
 * a source row do not scale it again.
 */
#include "platform/sdl/sharp_scaler.h"

#include <algorithm>
#include <cstring>

namespace velt {
namespace {

// Swaps the red and blue bytes and forces the pixel opaque: 0x00332211 becomes 0xFF112233.
constexpr std::uint32_t Xrgb(std::uint32_t rgba) {
  return 0xFF000000u | (rgba & 0xFFu) << 16 | (rgba & 0xFF00u) | (rgba >> 16 & 0xFFu);
}

// The two weights add up to 256, so the shift by 8 divides exactly by their sum: 0 and 255 at
// weight 128 give 127. The shortcut returns `a` with its own alpha, so both inputs must be opaque
// already.
std::uint32_t Blend(std::uint32_t a, std::uint32_t b, unsigned weight) {
  if (weight == 0 || a == b) return a;
  const unsigned keep = 256 - weight;
  const auto channel = [&](int shift) {
    return ((a >> shift & 0xFFu) * keep + (b >> shift & 0xFFu) * weight) >> 8 << shift;
  };
  return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

}  // namespace

std::vector<SharpScaler::Tap> SharpScaler::Taps(int extent, int source, int scale) {
  std::vector<Tap> taps(static_cast<std::size_t>(std::max(extent, 0)));
  const std::int64_t enlarged = static_cast<std::int64_t>(source) * scale;
  for (int i = 0; i < extent; ++i) {
    // The output pixel's centre on the enlarged picture, less half a pixel: linear sampling.
    const std::int64_t numerator = std::max<std::int64_t>((2 * i + 1) * enlarged - extent, 0);
    const std::int64_t denominator = 2 * static_cast<std::int64_t>(extent);
    const std::int64_t at = std::min(numerator / denominator, enlarged - 1);
    const std::int64_t next = std::min(at + 1, enlarged - 1);
    Tap& tap = taps[static_cast<std::size_t>(i)];
    tap.first = static_cast<int>(at / scale);
    tap.second = static_cast<int>(next / scale);
    // Only a pixel that straddles two source samples is mixed. With 2 samples, scale 2 and extent
    // 5, pixel 2 has numerator 15 over 10: enlarged positions 1 and 2, samples 0 and 1, weight 5 *
    // 256 / 10 = 128.
    tap.weight = tap.first == tap.second
                     ? 0u
                     : static_cast<unsigned>(numerator % denominator * 256 / denominator);
  }
  return taps;
}

void SharpScaler::draw(const RgbaImage& picture, const Layout& layout, std::uint32_t* frame,
                       int width, int height, int pitch) {
  for (int y = 0; y < height; ++y) std::fill_n(frame + y * pitch, width, 0xFF000000u);
  const Rect& dest = layout.dest;
  if (dest.w <= 0 || dest.h <= 0 || picture.width <= 0 || picture.height <= 0) return;
  across_ = Taps(dest.w, picture.width, layout.scale_x);
  down_ = Taps(dest.h, picture.height, layout.scale_y);
  // The slots are matched by row number alone, so rows kept from an earlier picture or layout must
  // be forgotten here.
  row_in_slot_[0] = row_in_slot_[1] = -1;
  for (int y = 0; y < dest.h; ++y) {
    const int out_y = dest.y + y;
    if (out_y < 0 || out_y >= height) continue;
    const Tap& tap = down_[static_cast<std::size_t>(y)];
    // The two rows are the same or adjacent, so parity puts differing rows in different slots, and
    // fetching the lower never overwrites the upper.
    const std::uint32_t* upper = scaled_row(picture, tap.first, tap.first % 2);
    const std::uint32_t* lower = scaled_row(picture, tap.second, tap.second % 2);
    std::uint32_t* out = frame + out_y * pitch;
    const int left = std::max(0, -dest.x);
    const int right = std::min(dest.w, width - dest.x);
    for (int x = left; x < right; ++x) {
      out[dest.x + x] = Blend(upper[x], lower[x], tap.weight);
    }
  }
}

// One source row scaled across; neighbouring rows go to the two slots in turn.
const std::uint32_t* SharpScaler::scaled_row(const RgbaImage& picture, int row, int slot) {
  std::vector<std::uint32_t>& buffer = rows_[slot];
  if (row_in_slot_[slot] == row && buffer.size() == across_.size()) return buffer.data();
  buffer.resize(across_.size());
  const std::uint32_t* source = picture.pixels.data() + row * picture.width;
  for (std::size_t x = 0; x < across_.size(); ++x) {
    const Tap& tap = across_[x];
    buffer[x] = Blend(Xrgb(source[tap.first]), Xrgb(source[tap.second]), tap.weight);
  }
  row_in_slot_[slot] = row;
  return buffer.data();
}

}  // namespace velt
