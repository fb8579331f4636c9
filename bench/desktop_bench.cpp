// What it costs the desktop window to show one screen: the sharp scaling into the window's
// pixels, at the start size, full screen on a 1080p display, and for the text screen.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/render.h"
#include "platform/sdl/layout.h"
#include "platform/sdl/sharp_scaler.h"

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

}  // namespace
