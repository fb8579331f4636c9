// SPDX-License-Identifier: MIT
#pragma once
// The DOS service routines that belong to no device: a file test and upper-casing an answer;
// and how a file's path is made from its folder.

#include <cstdint>
#include <string>

namespace velt {

// a..z to A..Z in place; nothing else changes.
void UpperCase(std::string& text);
// -1 when `name` is a regular file that can be opened for reading, else 0 (empty name,
// directory, missing, unreadable).
std::int16_t FileExists(const std::string& name);

// The path of `name` in `folder`, as the system joins them: a slash between, unless the folder
// is empty or already ends in one.
std::string InFolder(const std::string& folder, const std::string& name);

}  // namespace velt
