// SPDX-License-Identifier: MIT
#pragma once
// Screen dumps of a run: the raw screen for tools and tests, a PNG and a text view for
// people.

#include <cstdint>
#include <string>
#include <vector>

namespace velt {
class Screen;
class Mouse;
}  // namespace velt

namespace velt::trace {

// The screen in the data-file container: the graphics mode as segment A000h with the 64,000
// indices, the text mode as segment B800h with the 4,000 bytes of characters and attributes.
std::vector<std::uint8_t> EncodeScreen(const Screen& screen);

// Writes `stem`.scr and `stem`.txt, and `stem`.png when asked; throws std::runtime_error with
// the file's name when one cannot be written.
void WriteDump(const std::string& stem, const Screen& screen, const Mouse& mouse, bool png);

// Makes the folder the dumps go to, and the folders it lies in, unless they are there; throws
// OutputError("cannot make the dump folder DIR: why") when it cannot.
void MakeDumpFolder(const std::string& dir);
// Throws as MakeDumpFolder would when the folder could not be made, and makes nothing.
void CheckDumpFolder(const std::string& dir);

// Why the last system call failed, as our messages end: ": No space left on device".
std::string ErrnoReason();

}  // namespace velt::trace

namespace velt {

// The screen as text, one line per row ending in '\n'. Graphics mode: the 40 x 25 cells, each
// decoded from our glyphs where it holds one in 15 on 0 and '`' where it does not. Text mode:
// the 80 x 25 characters. Characters beyond ASCII come out as UTF-8 (code page 437).
std::string ScreenText(const Screen& screen);

}  // namespace velt
