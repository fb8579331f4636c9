// SPDX-License-Identifier: MIT
#pragma once
// The page's disk: one folder, the current one, holding the data files that the page fetched
// from its own folder on the server and handed to the program before its first run, and nothing
// else. Nothing there is ever written.

#include <cstdint>
#include <string>
#include <vector>

namespace velt {

// Puts a file into the page's folder under `name` ("VELT.COL"), in place of one of that name.
void PutPageFile(std::string name, std::vector<std::uint8_t> bytes);

}  // namespace velt
