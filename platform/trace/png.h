// SPDX-License-Identifier: MIT
#pragma once
// The PNG picture of a dump, for people. Kept apart so that a build without libpng (the web
// page) can leave it out and say so instead.

#include <string>

namespace velt {
class Screen;
class Mouse;
}  // namespace velt

namespace velt::trace {

// Writes the screen, with the pointer if it shows, as a PNG; throws std::runtime_error with the
// file's name when it cannot.
void WritePng(const std::string& path, const Screen& screen, const Mouse& mouse);

}  // namespace velt::trace
