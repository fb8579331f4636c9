// SPDX-License-Identifier: MIT
#pragma once
// The page's still picture as the game's start-up leaves it at its first wait, taken by the build
// (tools/first_frame) so that the small module that draws it first need not run the game: the
// picture of VELT.SCR, which the page fetches for the program anyway, with what the start-up drew
// over it, in the colours of VELT.COL. The module draws it only from the very files it was taken
// from, as their digests say; other files are the program's to show.

#include <cstddef>
#include <cstdint>
#include <span>

namespace velt {

// The digests (FileDigest) of the data files it was taken from, whole.
extern const std::uint64_t kStillColourFileDigest;
extern const std::uint64_t kStillPictureFileDigest;
// What the start-up drew over the picture: runs of pixels, each as where it begins (y 320 + x)
// and how many pixels it holds, and all their pixels one run after another.
struct StillRun {
  std::uint16_t at, length;
};
extern const StillRun kStillRuns[];
extern const std::size_t kStillRunCount;
extern const std::uint8_t kStillRunPixels[];

// FNV-1a, 64 bits: enough to tell the files apart, and a few lines for the module.
constexpr std::uint64_t FileDigest(std::span<const std::uint8_t> bytes) {
  std::uint64_t digest = 0xcbf29ce484222325u;
  for (const std::uint8_t byte : bytes) digest = (digest ^ byte) * 0x100000001b3u;
  return digest;
}

}  // namespace velt
