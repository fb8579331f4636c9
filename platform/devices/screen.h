// SPDX-License-Identifier: MIT
#pragma once
// The display: the 320 x 200 index buffer with its colour table and 40 x 25 text cells, and the
// 80 x 25 text mode. The index buffer is the truth: `ReadPixel` returns exactly what the last
// drawing wrote, and nothing (colour table, scaling, the mouse pointer) ever changes an index.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/devices/datafile.h"
#include "platform/devices/image.h"

namespace velt {

enum class ScreenMode { Text, Graphics };

// Which writer put a text on the screen (the trace tells them apart).
enum class TextWriter { PrintText, PrintAt, WriteAttrText };

// Told by the screen of every text written and every mode switch.
class ScreenObserver {
 public:
  virtual void on_text(TextWriter writer, int row, int column, std::string_view text) = 0;
  virtual void on_mode(ScreenMode mode) = 0;

 protected:
  ~ScreenObserver() = default;
};

inline constexpr int kScreenWidth = 320;
inline constexpr int kScreenHeight = 200;
inline constexpr int kTextColumns = 80;  // text mode
inline constexpr int kTextRows = 25;
inline constexpr int kCellColumns = 40;  // text cells of the graphics mode
inline constexpr int kCellRows = 25;
// Where each mode's screen lies in the PC's memory, as the data file of a picture of it says.
inline constexpr std::uint16_t kGraphicsSegment = 0xA000;
inline constexpr std::uint16_t kTextSegment = 0xB800;

// 320 x 200 colour indices; pixel (x, y) is byte 320 y + x.
struct FrameBuffer {
  std::array<std::uint8_t, kScreenWidth * kScreenHeight> pixels{};
  std::uint8_t at(int x, int y) const {
    return pixels[static_cast<std::size_t>(y * kScreenWidth + x)];
  }
};

// 256 entries of 6-bit red, green, blue (0..63), as the VGA colour registers take them.
struct Rgb6 {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb6&, const Rgb6&) = default;
};
struct ColourTable {
  std::array<Rgb6, 256> entries{};
  static ColourTable VgaDefault();
};

// One cell of the 80 x 25 text mode: character and attribute (fg bits 0-3, bg 4-6, blink 7).
struct TextCell {
  std::uint8_t character = ' ';
  std::uint8_t attribute = 0x07;
  friend bool operator==(const TextCell&, const TextCell&) = default;
};
using TextMemory = std::array<TextCell, kTextColumns * kTextRows>;

struct TextCursor {
  int row = 1;     // 1-based
  int column = 1;  // 1-based
};

class Screen {
 public:
  Screen();

  // The trace hook: told of every text written and every mode switch (may be null).
  void set_observer(ScreenObserver* observer) { observer_ = observer; }

  // ---- what a host shows ----
  ScreenMode mode() const { return mode_; }
  const FrameBuffer& frame() const { return frame_; }
  const ColourTable& colours() const { return colours_; }
  const TextMemory& text() const { return text_; }
  const TextCursor& cursor() const { return cursor_; }
  std::uint8_t TextAttribute() const { return attribute_; }
  // Grows with every change of anything shown, so a host can skip presenting an unchanged screen.
  std::uint64_t revision() const { return revision_; }

  // ---- modes and colours ----
  void SetGraphicsMode();  // 320 x 200: all 0, VGA default colours, cursor (1, 1)
  void SetTextMode();      // 80 x 25: blank cells in light grey on black, cursor (1, 1)
  void SetDacBlock(std::span<const std::uint8_t, 768> table);
  // The whole 320 x 200 picture at once, row by row from the top left, as a picture's data file
  // holds it.
  void SetPicture(std::span<const std::uint8_t, kScreenWidth * kScreenHeight> pixels);
  // Data-file loaders. A file that cannot be opened, is damaged, or has a payload of the wrong
  // size (768 colour bytes, 64,000 pixels) is reported and changes nothing.
  std::optional<DataFileError> LoadPalette(const std::string& path);
  std::optional<DataFileError> LoadScreenImage(const std::string& path);

  // ---- the graphics surface ----
  int ReadPixel(int x, int y) const;  // -1 off screen
  // Corners in either order; the rectangle is clipped to the screen (empty image if none of it is
  // on).
  Image CaptureBlock(int x1, int y1, int x2, int y2) const;
  void DrawBlock(int x, int y, const Image& image);  // pixels off screen are left out
  void DrawFrame(int x1, int y1, int x2, int y2, int colour);
  void FillRect(int x1, int y1, int x2, int y2, int colour);
  void FloodFill(int x, int y, int paint, int border);

  // ---- text ----
  // Graphics mode: glyphs in 15 on 0 in the 40 x 25 cells; text mode: characters in the current
  // attribute. Both move the cursor to column 1 of the next row afterwards.
  void PrintText(int row, int column, std::string_view text);
  void SetTextColour(int foreground, int background);
  void ClearScreen();
  void HideTextCursor() { cursor_visible_ = false; }
  bool text_cursor_visible() const { return cursor_visible_; }

  // Text mode cells. Writes that would fall off the 80 x 25 screen are left out.
  void PrintAt(std::string_view text, int row, int column, int page, int NoRetraceWait);
  void WriteAttrText(std::string_view text, int row, int column, int attribute, int page,
                     int NoRetraceWait);
  void FillAttribute(int top, int left, int bottom, int right, int attribute, int page,
                     int NoRetraceWait);

 private:
  void Changed() { ++revision_; }
  void DrawGlyph(int row, int column, std::uint8_t character);

  ScreenMode mode_ = ScreenMode::Text;
  FrameBuffer frame_;
  ColourTable colours_;
  TextMemory text_;
  TextCursor cursor_;
  std::uint8_t attribute_ = 0x07;
  bool cursor_visible_ = true;
  std::uint64_t revision_ = 0;
  ScreenObserver* observer_ = nullptr;
};

}  // namespace velt
