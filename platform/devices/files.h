// SPDX-License-Identifier: MIT
#pragma once
// The disk as the game's loaders see it: what a path names, whether it opens, and the bytes at
// its start. The program reads the real file system; the page, the data files it fetched.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace velt {

enum class FileKind { Missing, Folder, Plain, Other };

// What `path` names, links followed; Missing also when the system cannot say.
FileKind KindOfFile(const std::string& path);

// Whether the file opens for reading; false, with errno saying why, when it does not.
bool OpensForReading(const std::string& path);

enum class FileRead { Read, NotOpened, NotRead };
// The file's first `most` bytes, or all of a shorter one, into `bytes`.
FileRead ReadFileStart(const std::string& path, std::size_t most, std::vector<std::uint8_t>& bytes);

}  // namespace velt
