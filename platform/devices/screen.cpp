// SPDX-License-Identifier: MIT
#include "platform/devices/screen.h"

#include <algorithm>

namespace velt {
namespace {

// Holds the display state behind mode switches, colour loading, whole pictures and clearing. Every
// change ends in Changed(), which raises the revision a host compares. Files are read into a local
// DataFile and checked before any screen state is touched, so a failed load leaves the picture,
// the colours and the revision as they were.
constexpr std::size_t kPaletteBytes = 768;
constexpr std::size_t kPictureBytes = kScreenWidth * kScreenHeight;

std::optional<DataFileError> ReadPayload(const std::string& path, std::size_t expected,
                                         const char* what, DataFile& file) {
  if (auto error = ReadDataFile(path, file)) return error;
  // The exact size matters because the loaders view the payload as a span of fixed length, which
  // does no check of its own.
  if (file.payload.size() != expected) {
    return DataFileError{path, "holds " + std::to_string(file.payload.size()) + " bytes, not the " +
                                   std::to_string(expected) + " of " + what};
  }
  return std::nullopt;
}

}  // namespace

Screen::Screen() : colours_(ColourTable::VgaDefault()) {}

void Screen::SetGraphicsMode() {
  frame_.pixels.fill(0);
  colours_ = ColourTable::VgaDefault();
  cursor_ = {};
  mode_ = ScreenMode::Graphics;
  Changed();
  // The observer is called last, so it already sees the new mode, the cleared frame and the raised
  // revision.
  if (observer_) observer_->on_mode(mode_);
}

void Screen::SetTextMode() {
  text_.fill(TextCell{});
  attribute_ = TextCell{}.attribute;
  cursor_ = {};
  cursor_visible_ = true;
  mode_ = ScreenMode::Text;
  Changed();
  if (observer_) observer_->on_mode(mode_);
}

void Screen::SetDacBlock(std::span<const std::uint8_t, 768> table) {
  for (std::size_t i = 0; i < colours_.entries.size(); ++i) {
    // Entry i takes bytes 3i to 3i + 2. The mask keeps the low six bits, so 63 stays 63 but 64
    // becomes 0.
    colours_.entries[i] = {static_cast<std::uint8_t>(table[3 * i] & 63),
                           static_cast<std::uint8_t>(table[3 * i + 1] & 63),
                           static_cast<std::uint8_t>(table[3 * i + 2] & 63)};
  }
  Changed();
}

std::optional<DataFileError> Screen::LoadPalette(const std::string& path) {
  DataFile file;
  if (auto error = ReadPayload(path, kPaletteBytes, "a colour table", file)) return error;
  SetDacBlock(std::span<const std::uint8_t, 768>(file.payload.data(), kPaletteBytes));
  return std::nullopt;
}

std::optional<DataFileError> Screen::LoadScreenImage(const std::string& path) {
  DataFile file;
  if (auto error = ReadPayload(path, kPictureBytes, "a 320 x 200 picture", file)) return error;
  SetPicture(std::span<const std::uint8_t, kScreenWidth * kScreenHeight>(file.payload.data(),
                                                                         kPictureBytes));
  return std::nullopt;
}

void Screen::SetPicture(std::span<const std::uint8_t, kScreenWidth * kScreenHeight> pixels) {
  std::copy(pixels.begin(), pixels.end(), frame_.pixels.begin());
  Changed();
}

void Screen::SetTextColour(int foreground, int background) {
  // Foregrounds from 16 up mean the colour modulo 16 with blinking: foreground 20 on background 1
  // gives 16 + 4 + 128 = 148.
  const int blink = foreground >= 16 ? 128 : 0;
  attribute_ = static_cast<std::uint8_t>((background * 16 + (foreground & 15) + blink) & 0xFF);
  Changed();
}

void Screen::ClearScreen() {
  if (mode_ == ScreenMode::Graphics) {
    frame_.pixels.fill(0);
  } else {
    // Blanks take the current attribute, so the chosen background fills the screen; SetTextMode
    // goes back to the default attribute instead.
    text_.fill(TextCell{' ', attribute_});
  }
  cursor_ = {};
  Changed();
}

}  // namespace velt
