// SPDX-License-Identifier: MIT
#pragma once
// The game's icon for the desktop's menus and docks, in the sizes of the hicolor icon theme.

#include <optional>
#include <string>

namespace velt::paint {

inline constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// Writes <directory>/<N>x<N>/apps/velt.png for every size and scalable/apps/velt.svg, the
// layout of an icon theme's folder; a message on failure.
std::optional<std::string> WriteIcons(const std::string& directory);

// The web page's icons for a home screen or an app list, the names its manifest gives:
// <directory>/icon-192.png, icon-512.png and icon-maskable.png (512, for outlines of the
// system's own); a message on failure.
std::optional<std::string> WriteWebIcons(const std::string& directory);

}  // namespace velt::paint
