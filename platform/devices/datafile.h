// SPDX-License-Identifier: MIT
#pragma once
// The 7-byte container of the game's data files: marker 0xFD, segment, offset, payload length
// (16-bit little-endian each), then the payload.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace velt {

inline constexpr std::uint8_t kDataFileMarker = 0xFD;
inline constexpr std::size_t kDataFileHeaderSize = 7;

struct DataFile {
  std::uint8_t marker = kDataFileMarker;
  std::uint16_t segment = 0;
  std::uint16_t offset = 0;
  std::vector<std::uint8_t> payload;  // exactly `length` bytes
};

// What is wrong with a data file, for the caller to say clearly.
struct DataFileError {
  std::string file;     // the name as the caller gave it
  std::string problem;  // e.g. "is 5 bytes long, shorter than its 7-byte header"
  std::string message() const { return file + " " + problem; }
};

// Reads the whole container. Fails (without reading past what is there) when the file cannot
// be opened, is shorter than its header, does not start with the marker, or is shorter than its
// length field says. Bytes after the payload are allowed (saved files often end with an
// end-of-file byte); segment and offset are kept but mean nothing to the loaders.
std::optional<DataFileError> ReadDataFile(const std::string& path, DataFile& out);

// The same for a container already in memory; `name` is what a message calls it. `out` changes
// only when the container is sound.
std::optional<DataFileError> ParseDataFile(std::span<const std::uint8_t> bytes,
                                           const std::string& name, DataFile& out);

// The bytes of a container holding `payload` (length field = payload size, at most 65,535).
std::vector<std::uint8_t> EncodeDataFile(std::uint16_t segment, std::uint16_t offset,
                                         std::span<const std::uint8_t> payload);

// Writes a container to disk; returns a message on failure.
std::optional<std::string> WriteDataFile(const std::string& path, std::uint16_t segment,
                                         std::uint16_t offset,
                                         std::span<const std::uint8_t> payload);

}  // namespace velt
