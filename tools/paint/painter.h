// SPDX-License-Identifier: MIT
#pragma once
// Our artwork for the game: the picture VELT.SCR and its colour table VELT.COL, painted from
// scratch by this code, so every pixel the rules read is placed on purpose. The same painting
// always gives the same bytes.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velt::paint {

struct Artwork {
  std::vector<std::uint8_t> picture;      // 320 x 200 colour indices, rows from the top
  std::array<std::uint8_t, 768> colours;  // 256 x red, green, blue, 0..63
};

Artwork PaintArtwork();

// Where the containers say their payloads belong: the picture is video memory (the graphics
// screen's kGraphicsSegment at kPictureOffset), the colours a buffer of the program's (the game
// ignores both).
inline constexpr std::uint16_t kPictureOffset = 0;
inline constexpr std::uint16_t kColourSegment = 0x1000, kColourOffset = 2;

// The two data files as they are written to disk.
std::vector<std::uint8_t> PictureFile(const Artwork& art);
std::vector<std::uint8_t> ColourFile(const Artwork& art);

// Writes VELT.SCR and VELT.COL into `directory`; a message on failure.
std::optional<std::string> WriteArtwork(const Artwork& art, const std::string& directory);

}  // namespace velt::paint
