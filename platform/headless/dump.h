#pragma once
// Screen dumps of a headless run: the raw screen for tools and tests, a PNG and a text view for
// people.

#include <cstdint>
#include <string>
#include <vector>

namespace velt {
class Screen;
class Mouse;
}  // namespace velt

namespace velt::headless {

// The screen in the data-file container: the graphics mode as segment A000h with the 64,000
// indices, the text mode as segment B800h with the 4,000 bytes of characters and attributes.
std::vector<std::uint8_t> EncodeScreen(const Screen& screen);

// Writes `stem`.scr and `stem`.txt, and `stem`.png when asked; throws std::runtime_error with
// the file's name when one cannot be written.
void WriteDump(const std::string& stem, const Screen& screen, const Mouse& mouse, bool png);

// Why the last system call failed, as our messages end: ": No space left on device".
std::string ErrnoReason();

}  // namespace velt::headless
