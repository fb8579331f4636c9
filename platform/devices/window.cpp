// SPDX-License-Identifier: MIT
#include "platform/devices/window.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/devices/screen.h"

namespace velt {
namespace {

struct FrameChars {
  char top_left, edge, top_right, side, bottom_left, bottom_right;
};

// The index is FrameStyle, which WINDOW has already brought into 0..4. Style 0 still draws a
// border, one of spaces in the window's attribute.
constexpr std::array<FrameChars, 5> kFrames{{
    {' ', ' ', ' ', ' ', ' ', ' '},
    {'\xDA', '\xC4', '\xBF', '\xB3', '\xC0', '\xD9'},
    {'\xC9', '\xCD', '\xBB', '\xBA', '\xC8', '\xBC'},
    {'\xD6', '\xC4', '\xB7', '\xBA', '\xD3', '\xBD'},
    {'\xD5', '\xCD', '\xB8', '\xB3', '\xD4', '\xBE'},
}};

constexpr char kShade = '\xB0';

// The frame lies one cell outside this rectangle on each side, at top - 1, bottom + 1, left - 1
// and right + 1. Right may be left - 1, an interior without columns, when Grow starts.
struct Rect {
  int top, left, bottom, right;  // the interior
  friend bool operator==(const Rect&, const Rect&) = default;
};

// What one drawing of the window needs besides its rectangle.
struct Look {
  // Frame and title are references, so a Look must not outlive what it was built from, and the
  // caller's title has to stay unchanged until the drawing is done.
  const FrameChars& frame;
  int foreground, background, shadow, title_colour;
  const std::string& title;
  int page;
};

// A line of the window, cut to the columns that are on the screen, so that nothing the window
// draws wraps round into the next row.
void Put(Screen& screen, std::string_view line, int row, int column, int attribute, int page) {
  if (row < 1 || row > kTextRows) return;
  // A line at column -2 has three characters before column 1: skip is 3, they are dropped, and the
  // rest starts at column 1.
  const int skip = std::max(0, 1 - column);
  if (skip >= static_cast<int>(line.size())) return;
  line.remove_prefix(static_cast<std::size_t>(skip));
  column += skip;
  // With 80 columns, a line at column 79 has room for 2 characters. Past the right edge the room
  // is 0 and nothing is written.
  const auto room = static_cast<std::size_t>(std::max(0, kTextColumns - column + 1));
  line = line.substr(0, room);
  if (!line.empty()) screen.WriteAttrText(line, row, column, attribute, page, 1);
}

// The shadow falls to the left and below: two columns beside the left frame, then a strip under
// the bottom frame. A positive shadow is an attribute, and shade characters replace what was
// there. With left 20 and right 29, the strip has 12 cells, columns 17 to 28.
void DrawShadow(Screen& screen, const Rect& r, const Look& look) {
  const int w = r.right - r.left + 1;
  if (look.shadow > 0) {
    const std::string side(2, kShade);
    for (int row = r.top; row <= r.bottom + 1; ++row) {
      Put(screen, side, row, r.left - 3, look.shadow, look.page);
    }
    Put(screen, std::string(static_cast<std::size_t>(w + 2), kShade), r.bottom + 2, r.left - 3,
        look.shadow, look.page);
    return;
  }
  if (look.shadow != -1 && look.shadow != -2) return;  // no colour of its own
  // These two values recolour the cells and keep their characters: 0x00 is black on black, which
  // hides them, and 0x08 is dark grey on black, which leaves them readable.
  const int dim = look.shadow == -1 ? 0x00 : 0x08;
  screen.FillAttribute(r.top, r.left - 3, r.bottom + 1, r.left - 2, dim, look.page, 1);
  screen.FillAttribute(r.bottom + 2, r.left - 3, r.bottom + 2, r.right - 1, dim, look.page, 1);
}

void DrawWindow(Screen& screen, const Rect& r, const Look& look) {
  const int attribute = MakeAttribute(look.foreground, look.background);
  const auto w = static_cast<std::size_t>(std::max(0, r.right - r.left + 1));
  const FrameChars& f = look.frame;
  std::string top = f.top_left + std::string(w, f.edge) + f.top_right;
  const std::string middle = f.side + std::string(w, ' ') + f.side;
  const std::string bottom = f.bottom_left + std::string(w, f.edge) + f.bottom_right;
  // The title and its brackets take size + 2 cells of the top edge, and one more must remain. An
  // interior of 10 columns takes a title of up to 7 characters; a longer one is not drawn at all.
  const bool titled = !look.title.empty() && look.title.size() + 3 <= w;
  if (titled) top.replace(1, look.title.size() + 2, "[" + look.title + "]");

  Put(screen, top, r.top - 1, r.left - 1, attribute, look.page);
  // Only the words are drawn again in the title colour, so the brackets keep the frame's. The
  // corner is at left - 1 and the bracket at left, hence left + 1. With -1 the title stays in the
  // frame's colour.
  if (titled && look.title_colour != -1) {
    Put(screen, look.title, r.top - 1, r.left + 1,
        MakeAttribute(look.title_colour, look.background), look.page);
  }
  for (int row = r.top; row <= r.bottom; ++row) {
    Put(screen, middle, row, r.left - 1, attribute, look.page);
  }
  Put(screen, bottom, r.bottom + 1, r.left - 1, attribute, look.page);
  if (look.shadow != 0) DrawShadow(screen, r, look);
}

// Stops at the target instead of stepping past it, which is what lets the loop in Grow meet its
// end condition.
int Toward(int from, int to, int step) {
  return from < to ? std::min(from + step, to) : std::max(from - step, to);
}

// Grows the window from its centre: three columns and one row per side and step.
void Grow(Screen& screen, const Rect& full, const Look& look) {
  const int hw = (full.right - full.left + 1) / 2;
  const int hh = (full.bottom - full.top + 1) / 2;
  // Columns 20 to 29 give hw 5 and a start of 25 to 24, no width at all; columns 20 to 30 start as
  // the single column 25.
  Rect now{full.top + hh, full.left + hw, full.bottom - hh, full.right - hw};
  // The test comes last because a window of one cell starts at its full size and must still be
  // drawn once.
  do {
    now = {Toward(now.top, full.top, 1), Toward(now.left, full.left, 3),
           Toward(now.bottom, full.bottom, 1), Toward(now.right, full.right, 3)};
    DrawWindow(screen, now, look);
  } while (!(now == full));
}

}  // namespace

// Bit 4 of the foreground moves to bit 7 of the attribute. Foreground 30 on background 1 gives 16
// + 128 + 14 = 158. Backgrounds 8 to 15 set bit 7 as well.
std::uint8_t MakeAttribute(int foreground, int background) {
  return static_cast<std::uint8_t>(
      (((background & 15) * 16) | ((foreground & 16) * 8) | (foreground & 15)) & 0xFF);
}

void WINDOW(Screen& screen, std::int16_t& TopRow, std::int16_t& LeftColumn, std::int16_t& BottomRow,
            std::int16_t& RightColumn, std::int16_t& FrameStyle, std::int16_t& WindowForeground,
            std::int16_t& WindowBackground, std::int16_t& Explode, std::int16_t& Shadow,
            std::int16_t& TitleColour, std::string& Title, std::int16_t& VideoPage,
            std::int16_t& NoRetraceWait) {
  (void)NoRetraceWait;  // nothing here waits for a retrace
  screen.HideTextCursor();
  if (FrameStyle < 0 || FrameStyle > 4) FrameStyle = 0;
  const Look look{kFrames[static_cast<std::size_t>(FrameStyle)],
                  WindowForeground,
                  WindowBackground,
                  Shadow,
                  TitleColour,
                  Title,
                  VideoPage};
  const Rect full{TopRow, LeftColumn, BottomRow, RightColumn};
  if (Explode == -1) {
    Grow(screen, full, look);
  } else {
    DrawWindow(screen, full, look);
  }
  // This must follow the drawing, because look.title refers to this very string. Title, shadow and
  // growing hold for one call, and the caller has to set them again for the next window.
  Title.clear();
  Shadow = 0;
  Explode = 0;
}

}  // namespace velt
