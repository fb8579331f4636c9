// SPDX-License-Identifier: MIT
// The surface operations the game leans on hardest: board reads in the computer's search, square
// drawing, the panel fill, and turning a frame into RGBA for the hosts.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "platform/devices/screen.h"
#include "platform/output/render.h"

namespace velt {
namespace {

// A picture that is not one colour, so that nothing can shortcut it.
void PaintPicture(Screen& screen) {
  screen.SetGraphicsMode();
  for (int y = 0; y < kScreenHeight; ++y) {
    screen.FillRect(0, y, kScreenWidth - 1, y, (y * 7) & 0xFF);
  }
}

void BM_ReadPixelBoard(benchmark::State& state) {
  Screen screen;
  PaintPicture(screen);
  // The 64 probe points: one pixel in from each square's top-left corner.
  std::array<std::pair<int, int>, 64> probes{};
  for (int c = 2; c <= 9; ++c) {
    for (int r = 2; r <= 9; ++r) {
      probes[static_cast<std::size_t>((r - 2) * 8 + c - 2)] = {10 + 21 * (c - 1) + 1,
                                                               4 + 18 * (r - 1) + 1};
    }
  }
  for (auto _ : state) {
    int sum = 0;
    for (const auto& [x, y] : probes) sum += screen.ReadPixel(x, y);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(BM_ReadPixelBoard);

void BM_DrawBlockSquare(benchmark::State& state) {
  Screen screen;
  PaintPicture(screen);
  const Image square = screen.CaptureBlock(31, 22, 51, 39);  // 21 x 18
  int i = 0;
  for (auto _ : state) {
    screen.DrawBlock(31 + 21 * (i % 8), 22 + 18 * (i / 8 % 8), square);
    ++i;
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawBlockSquare);

void BM_FloodFillPanel(benchmark::State& state) {
  Screen screen;
  screen.SetGraphicsMode();
  screen.DrawFrame(228, 30, 314, 79, 250);  // an 85 x 48 inside
  int paint = 90;
  for (auto _ : state) {
    paint = paint == 90 ? 150 : 90;  // a fill of the colour already there would stop at once
    screen.FloodFill(270, 50, paint, 250);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FloodFillPanel);

void BM_RenderGraphicsFrame(benchmark::State& state) {
  Screen screen;
  PaintPicture(screen);
  RgbaImage out;
  for (auto _ : state) {
    RenderScreen(screen, out);
    benchmark::DoNotOptimize(out.pixels.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RenderGraphicsFrame);

}  // namespace
}  // namespace velt
