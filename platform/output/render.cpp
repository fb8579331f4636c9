// SPDX-License-Identifier: MIT
// What people see of the screen. Everything here reads the index buffer and the text cells and
// writes only the RGBA picture, so showing the screen can never change what the game reads back.

#include "platform/output/render.h"

#include <array>
#include <string_view>

#include "platform/devices/font.h"
#include "platform/devices/screen.h"

namespace velt {
namespace {

constexpr std::uint32_t Rgba(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return r | g << 8 | b << 16 | 0xFF000000u;
}

// The DAC keeps six bits a level; repeating the top bits below spreads 0..63 evenly over
// 0..255, so 63 is full white and 0 stays black.
constexpr std::uint32_t Level8(std::uint8_t level6) {
  const std::uint32_t v = level6 & 0x3Fu;
  return v << 2 | v >> 4;
}

void Resize(RgbaImage& image, int width, int height) {
  image.width = width;
  image.height = height;
  image.pixels.resize(static_cast<std::size_t>(width * height));
}

void RenderGraphics(const Screen& screen, RgbaImage& out) {
  std::array<std::uint32_t, 256> lookup;
  const auto& entries = screen.colours().entries;
  for (std::size_t i = 0; i < lookup.size(); ++i) {
    lookup[i] = Rgba(Level8(entries[i].r), Level8(entries[i].g), Level8(entries[i].b));
  }
  Resize(out, kScreenWidth, kScreenHeight);
  const auto& pixels = screen.frame().pixels;
  std::uint32_t* target = out.pixels.data();
  for (std::size_t i = 0; i < pixels.size(); ++i) target[i] = lookup[pixels[i]];
}

// Blinking is not shown: a blinking cell shows its character steadily, and bit 7 never turns
// into a bright background.
void RenderTextCell(const TextCell& cell, std::uint32_t* origin, int pitch) {
  const std::uint32_t foreground = TextModeColour(cell.attribute & 0x0F);
  const std::uint32_t background = TextModeColour(cell.attribute >> 4 & 0x07);
  const Glyph& glyph = GlyphFor(cell.character);
  for (int y = 0; y < kTextCellHeight; ++y) {
    const std::uint8_t bits = glyph[static_cast<std::size_t>(y / 2)];
    std::uint32_t* row = origin + y * pitch;
    for (int x = 0; x < kTextCellWidth; ++x) row[x] = bits & (0x80 >> x) ? foreground : background;
  }
}

void RenderText(const Screen& screen, RgbaImage& out) {
  const int width = kTextPictureWidth;
  Resize(out, width, kTextPictureHeight);
  const TextMemory& cells = screen.text();
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < kTextColumns; ++column) {
      std::uint32_t* origin =
          out.pixels.data() + (row * kTextCellHeight * width + column * kTextCellWidth);
      RenderTextCell(cells[static_cast<std::size_t>(row * kTextColumns + column)], origin, width);
    }
  }
}

// Our pointer, tip at the top left: 'X' outline, 'o' fill, blank see-through.
constexpr std::array<std::string_view, 16> kPointer = {
    "X          ",  //
    "XX         ",  //
    "XoX        ",  //
    "XooX       ",  //
    "XoooX      ",  //
    "XooooX     ",  //
    "XoooooX    ",  //
    "XooooooX   ",  //
    "XoooooooX  ",  //
    "XooooooooX ",  //
    "XoooooXXXXX",  //
    "XooXooX    ",  //
    "XoX XooX   ",  //
    "XX  XooX   ",  //
    "X    XooX  ",  //
    "      XX   ",  //
};

void FillBlock(RgbaImage& image, int x, int y, int size, std::uint32_t colour) {
  for (int py = y; py < y + size; ++py) {
    if (py < 0 || py >= image.height) continue;
    for (int px = x; px < x + size; ++px) {
      if (px < 0 || px >= image.width) continue;
      image.pixels[static_cast<std::size_t>(py * image.width + px)] = colour;
    }
  }
}

}  // namespace

void RenderScreen(const Screen& screen, RgbaImage& out) {
  if (screen.mode() == ScreenMode::Graphics) {
    RenderGraphics(screen, out);
  } else {
    RenderText(screen, out);
  }
}

void DrawPointer(RgbaImage& image, int x, int y, int scale) {
  const int size = scale < 1 ? 1 : scale;
  const std::uint32_t outline = TextModeColour(0);
  const std::uint32_t fill = TextModeColour(15);
  for (std::size_t row = 0; row < kPointer.size(); ++row) {
    for (std::size_t column = 0; column < kPointer[row].size(); ++column) {
      const char pixel = kPointer[row][column];
      if (pixel == ' ') continue;
      FillBlock(image, x + static_cast<int>(column) * size, y + static_cast<int>(row) * size, size,
                pixel == 'X' ? outline : fill);
    }
  }
}

void DrawMousePointer(RgbaImage& picture, const Screen& screen, int x, int y) {
  if (screen.mode() == ScreenMode::Graphics) {
    DrawPointer(picture, x / 2, y);  // two driver positions a pixel across
    return;
  }
  // The driver's text pointer keeps the character and turns its colours over (attribute AND
  // 77h, then XOR 77h), so light grey on black shows black on light grey and back.
  const int column = x / 8;
  const int row = y / 8;
  if (column < 0 || column >= kTextColumns || row < 0 || row >= kTextRows) return;
  if (picture.width < kTextPictureWidth || picture.height < kTextPictureHeight) return;
  TextCell cell = screen.text()[static_cast<std::size_t>(row * kTextColumns + column)];
  cell.attribute = static_cast<std::uint8_t>((cell.attribute & 0x77) ^ 0x77);
  RenderTextCell(
      cell,
      picture.pixels.data() + (row * kTextCellHeight * picture.width + column * kTextCellWidth),
      picture.width);
}

std::uint32_t TextModeColour(int index) {
  // The sixteen colours of the PC's text screen, with the brown that colour monitors showed in
  // place of dark yellow.
  static constexpr std::array<std::uint32_t, 16> kColours = {
      Rgba(0x00, 0x00, 0x00), Rgba(0x00, 0x00, 0xAA), Rgba(0x00, 0xAA, 0x00),
      Rgba(0x00, 0xAA, 0xAA), Rgba(0xAA, 0x00, 0x00), Rgba(0xAA, 0x00, 0xAA),
      Rgba(0xAA, 0x55, 0x00), Rgba(0xAA, 0xAA, 0xAA), Rgba(0x55, 0x55, 0x55),
      Rgba(0x55, 0x55, 0xFF), Rgba(0x55, 0xFF, 0x55), Rgba(0x55, 0xFF, 0xFF),
      Rgba(0xFF, 0x55, 0x55), Rgba(0xFF, 0x55, 0xFF), Rgba(0xFF, 0xFF, 0x55),
      Rgba(0xFF, 0xFF, 0xFF),
  };
  return kColours[static_cast<std::size_t>(index & 0x0F)];
}

}  // namespace velt
