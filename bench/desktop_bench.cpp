// SPDX-License-Identifier: MIT
// What it costs the desktop window to show one screen: the sharp scaling into the window's
// pixels, at the start size, full screen on a 1080p display, and for the text screen; and what a
// moved pointer costs.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/output/layout.h"
#include "platform/output/render.h"
#include "platform/output/sharp_scaler.h"

namespace {

void BM_ScaleToWindow(benchmark::State& state) {
  const int window_w = static_cast<int>(state.range(0));
  const int window_h = static_cast<int>(state.range(1));
  const int source_w = static_cast<int>(state.range(2));
  const int source_h = source_w * 10 / 16;
  velt::RgbaImage picture{source_w, source_h, {}};
  picture.pixels.resize(static_cast<std::size_t>(source_w * source_h));
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
    picture.pixels[i] = static_cast<std::uint32_t>(i * 2654435761u) | 0xFF000000u;
  }
  const velt::Layout layout = velt::ComputeLayout(window_w, window_h, source_w, source_h, false);
  std::vector<std::uint32_t> frame(static_cast<std::size_t>(window_w * window_h));
  velt::SharpScaler scaler;
  for (auto _ : state) {
    scaler.draw(picture, layout, frame.data(), window_w, window_h, window_w);
    benchmark::DoNotOptimize(frame.data());
  }
}
BENCHMARK(BM_ScaleToWindow)
    ->Args({960, 720, 320})
    ->Args({1920, 1080, 320})
    ->Args({960, 720, 640})
    ->Unit(benchmark::kMillisecond);

// A moved pointer: what changed between two pictures, and only that redrawn.
void BM_RedrawPointer(benchmark::State& state) {
  velt::RgbaImage before{320, 200, std::vector<std::uint32_t>(320 * 200, 0xFF204060u)};
  velt::RgbaImage after = before;
  velt::DrawPointer(after, 160, 100);
  const velt::Layout layout = velt::ComputeLayout(960, 720, 320, 200, false);
  std::vector<std::uint32_t> frame(960 * 720);
  velt::SharpScaler scaler;
  scaler.draw(before, layout, frame.data(), 960, 720, 960);
  for (auto _ : state) {
    const velt::Rect area = velt::WindowArea(layout, 320, 200, velt::ChangedArea(before, after));
    scaler.redraw(after, layout, frame.data(), 960, 720, 960, area);
    benchmark::DoNotOptimize(frame.data());
  }
}
BENCHMARK(BM_RedrawPointer)->Unit(benchmark::kMicrosecond);

}  // namespace
