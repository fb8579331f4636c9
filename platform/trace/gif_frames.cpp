// SPDX-License-Identifier: MIT
#include "platform/trace/gif_frames.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/output/sharp_scaler.h"

namespace velt::trace {
namespace {

constexpr std::int64_t kNsPerCentisecond = 10'000'000;

// The smallest rectangle that holds every id that differs; the whole canvas when there was no
// canvas before.
Rect Changed(const std::vector<std::uint16_t>& before, const std::vector<std::uint16_t>& after,
             int width, int height) {
  if (before.size() != after.size()) return {0, 0, width, height};
  int left = width, right = -1, top = height, bottom = -1;
  for (int y = 0; y < height; ++y) {
    const std::uint16_t* a = before.data() + static_cast<std::size_t>(y) * width;
    const std::uint16_t* b = after.data() + static_cast<std::size_t>(y) * width;
    if (std::equal(a, a + width, b)) continue;
    top = std::min(top, y);
    bottom = y;
    int x = 0;
    while (a[x] == b[x]) ++x;
    left = std::min(left, x);
    x = width - 1;
    while (a[x] == b[x]) --x;
    right = std::max(right, x);
  }
  if (bottom < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

std::uint32_t Distance(std::uint32_t a, std::uint32_t b) {
  std::uint32_t sum = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const int d = static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF);
    sum += static_cast<std::uint32_t>(d * d);
  }
  return sum;
}

// A frame's own colour table, for a run that showed more than 256 colours in all: the colours
// this frame holds, the nearest of its first 256 for any beyond them.
void OwnColours(GifFrame& frame, const std::vector<std::uint16_t>& ids,
                const std::vector<std::uint32_t>& colours) {
  std::vector<int> index(colours.size(), -1);
  frame.indices.resize(ids.size());
  for (std::size_t i = 0; i < ids.size(); ++i) {
    int& at = index[ids[i]];
    if (at < 0 && frame.colours.size() < 256) {
      at = static_cast<int>(frame.colours.size());
      frame.colours.push_back(colours[ids[i]]);
    } else if (at < 0) {
      const std::uint32_t colour = colours[ids[i]];
      const auto nearest = std::min_element(frame.colours.begin(), frame.colours.end(),
                                            [colour](std::uint32_t a, std::uint32_t b) {
                                              return Distance(a, colour) < Distance(b, colour);
                                            });
      at = static_cast<int>(nearest - frame.colours.begin());
    }
    frame.indices[i] = static_cast<std::uint8_t>(at);
  }
}

}  // namespace

GifFrames::GifFrames(GifTiming timing)
    : timing_(timing),
      width_(kScreenWidth * timing.scale),
      height_(kScreenHeight * timing.scale),
      keys_(1024),
      slots_(1024) {}

std::int64_t GifFrames::centiseconds(std::int64_t at_ns) const {
  const std::int64_t unit = kNsPerCentisecond * timing_.speed;
  return (at_ns - origin_ns_ + unit / 2) / unit;
}

// Colours are few (a palette's worth), pixels many: a small table that probes in a line, and
// the last colour asked for, which its neighbours mostly share.
std::uint16_t GifFrames::id_of(std::uint32_t colour) {
  const std::size_t mask = keys_.size() - 1;
  std::size_t at = (colour * 2654435761u) >> 7 & mask;
  while (slots_[at] != 0) {
    if (keys_[at] == colour) return static_cast<std::uint16_t>(slots_[at] - 1);
    at = (at + 1) & mask;
  }
  if (colours_.size() >= std::numeric_limits<std::uint16_t>::max() - 1) return 0;
  keys_[at] = colour;
  colours_.push_back(colour);
  slots_[at] = static_cast<std::uint16_t>(colours_.size());
  if (colours_.size() * 2 > keys_.size()) {
    keys_.assign(keys_.size() * 2, 0);
    slots_.assign(slots_.size() * 2, 0);
    const std::vector<std::uint32_t> known = std::move(colours_);
    colours_.clear();
    for (const std::uint32_t c : known) id_of(c);
  }
  return static_cast<std::uint16_t>(colours_.size() - 1);
}

// The canvas columns (or rows) whose pixels come from source columns [from, to) of `source`
// across a canvas of `canvas`: a few more rather than one fewer.
std::pair<int, int> CanvasSpan(int from, int to, int source, int canvas) {
  return {from * canvas / source, std::min(canvas, (to * canvas + source - 1) / source + 1)};
}

// The picture onto the canvas: graphics pixels by nearest neighbour; the text mode's 640 x 400
// likewise where the canvas is as large or larger. At half size its rows come in pairs already,
// and of each two pixels across the one kept is the rarer in its cell's row: the letter's ink,
// light on dark or dark on light, so that a stroke one pixel wide is still there. Only what
// changed since the last picture is looked at again: a move changes a square or two.
void GifFrames::fit(const RgbaImage& picture) {
  const std::size_t size = static_cast<std::size_t>(width_) * height_;
  Rect dirty = fitted_.size() == size ? ChangedArea(last_, picture)
                                      : Rect{0, 0, picture.width, picture.height};
  if (dirty.w <= 0) return;
  fitted_.resize(size);
  last_ = picture;
  const int pw = picture.width;
  const bool halved = pw == 2 * width_ && picture.height == 2 * height_;
  if (halved) {  // whole cells, for their rows' counts
    dirty.w = (dirty.x + dirty.w + kTextCellWidth - 1) / kTextCellWidth * kTextCellWidth;
    dirty.x = dirty.x / kTextCellWidth * kTextCellWidth;
    dirty.w -= dirty.x;
  }
  const auto [x0, x1] = CanvasSpan(dirty.x, dirty.x + dirty.w, pw, width_);
  const auto [y0, y1] = CanvasSpan(dirty.y, dirty.y + dirty.h, picture.height, height_);
  // Not the first pixel's colour, so that the first pixel is looked up.
  std::uint32_t last_colour = ~picture.pixels[0];
  std::uint16_t last_id = 0;
  const auto id = [&](std::uint32_t colour) {
    if (colour != last_colour) {
      last_colour = colour;
      last_id = id_of(colour);
    }
    return last_id;
  };
  for (int y = y0; y < y1; ++y) {
    std::uint16_t* out = fitted_.data() + static_cast<std::size_t>(y) * width_;
    if (halved) {
      const std::uint32_t* row = picture.pixels.data() + static_cast<std::size_t>(2 * y) * pw;
      for (int x = x0; x < x1; ++x) {
        const std::uint32_t a = row[2 * x], b = row[2 * x + 1];
        if (a == b) {
          out[x] = id(a);
          continue;
        }
        const std::uint32_t* cell = row + (2 * x) / kTextCellWidth * kTextCellWidth;
        const auto a_count = std::count(cell, cell + kTextCellWidth, a);
        const auto b_count = std::count(cell, cell + kTextCellWidth, b);
        out[x] = id(b_count < a_count ? b : a);
      }
    } else {
      const std::uint32_t* row =
          picture.pixels.data() + static_cast<std::size_t>(y * picture.height / height_) * pw;
      for (int x = x0; x < x1; ++x) out[x] = id(row[x * pw / width_]);
    }
  }
}

void GifFrames::show(const RgbaImage& picture, std::int64_t at_ns) {
  if (origin_ns_ < 0) origin_ns_ = at_ns;
  const std::int64_t cs = centiseconds(at_ns);
  if (paused_at_cs_ >= 0) {
    left_out_cs_ += cs - paused_at_cs_;
    paused_at_cs_ = -1;
  }
  const std::int64_t at = cs - left_out_cs_;
  fit(picture);
  if (fitted_ == current_) return;
  if (open_ && at - open_start_cs_ < kGifShortestDelay) {
    // Too soon to be seen: the open frame shows this picture instead, and goes if that is the
    // picture before it.
    current_ = fitted_;
    if (current_ == base_) open_ = false;
    return;
  }
  seal();
  current_ = fitted_;
  open_ = true;
  open_start_cs_ = at;
}

void GifFrames::seal() {
  if (!open_) return;
  Pending frame{.start_cs = open_start_cs_, .rect = Changed(base_, current_, width_, height_)};
  const Rect& r = frame.rect;
  frame.ids.reserve(static_cast<std::size_t>(r.w) * r.h);
  for (int y = r.y; y < r.y + r.h; ++y) {
    const auto row = current_.begin() + static_cast<std::ptrdiff_t>(y) * width_ + r.x;
    frame.ids.insert(frame.ids.end(), row, row + r.w);
  }
  sealed_.push_back(std::move(frame));
  base_ = current_;
  open_ = false;
}

void GifFrames::pause(std::int64_t at_ns) {
  if (origin_ns_ < 0 || paused_at_cs_ >= 0) return;
  seal();
  paused_at_cs_ = centiseconds(at_ns);
}

GifImage GifFrames::finish(std::int64_t at_ns) {
  GifImage image{.width = width_, .height = height_};
  if (origin_ns_ < 0) return image;
  const std::int64_t end =
      (paused_at_cs_ >= 0 ? paused_at_cs_ : centiseconds(at_ns)) - left_out_cs_;
  seal();
  const bool global = colours_.size() <= 256;
  if (global) image.colours = colours_;
  std::uint16_t corner = 0;  // what the canvas shows at (0, 0), for the frames that only wait
  for (std::size_t i = 0; i < sealed_.size(); ++i) {
    Pending& pending = sealed_[i];
    if (pending.rect.x == 0 && pending.rect.y == 0) corner = pending.ids[0];
    std::int64_t delay = i + 1 < sealed_.size()
                             ? sealed_[i + 1].start_cs - pending.start_cs
                             : std::max<std::int64_t>(end - pending.start_cs, kGifLastHold);
    GifFrame frame{.rect = pending.rect};
    if (global) {
      frame.indices.assign(pending.ids.begin(), pending.ids.end());
    } else {
      OwnColours(frame, pending.ids, colours_);
    }
    std::vector<std::uint16_t>().swap(pending.ids);
    frame.delay_cs = static_cast<int>(std::min<std::int64_t>(delay, kGifLongestDelay));
    image.frames.push_back(std::move(frame));
    for (delay -= kGifLongestDelay; delay > 0; delay -= kGifLongestDelay) {
      GifFrame wait{.rect = {0, 0, 1, 1},
                    .delay_cs = static_cast<int>(std::min<std::int64_t>(delay, kGifLongestDelay))};
      if (global) {
        wait.indices = {static_cast<std::uint8_t>(corner)};
      } else {
        OwnColours(wait, {corner}, colours_);
      }
      image.frames.push_back(std::move(wait));
    }
  }
  sealed_.clear();
  return image;
}

}  // namespace velt::trace
