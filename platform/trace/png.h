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

// The screen, with the pointer if it shows, as the bytes of a PNG file; throws
// std::runtime_error when libpng cannot make them.
std::string PngBytes(const Screen& screen, const Mouse& mouse);

}  // namespace velt::trace
