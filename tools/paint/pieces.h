// SPDX-License-Identifier: MIT
#pragma once
// The parts of the picture, each painted over what came before, in the order painter.cpp calls
// them.

#include "tools/paint/canvas.h"

namespace velt::paint {

void PaintBackdrop(Canvas& canvas);
void PaintBoardFrame(Canvas& canvas);
void PaintSquares(Canvas& canvas);  // the 64 board squares, the six images among them
void PaintPanel(Canvas& canvas);
void PaintLegend(Canvas& canvas);      // title and keys below the panel
void PaintBottomRail(Canvas& canvas);  // the strip the banner tiles blank, and the tile itself
void PaintEndBanner(Canvas& canvas);

// Where the start-up captures find their pieces.
inline constexpr int kBannerX = 39, kBannerY = 175, kBannerWidth = 156, kBannerHeight = 24;
inline constexpr int kTileX = 3, kTileY = 174, kTileWidth = 36, kTileHeight = 25;
inline constexpr int kRailTop = 173;  // the rail's top line, just above what the tiles cover

}  // namespace velt::paint
