// SPDX-License-Identifier: MIT
#pragma once
// Characters of the PC's code page 437 as UTF-8, for text that people read in a terminal.

#include <cstdint>
#include <string>

namespace velt::trace {

// The character's UTF-8 form; control codes come out as the symbols the PC showed for them,
// and 0 as a blank.
std::string Cp437ToUtf8(std::uint8_t character);

}  // namespace velt::trace
