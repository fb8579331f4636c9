// SPDX-License-Identifier: MIT
#include "platform/devices/datafile.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include "platform/devices/files.h"

namespace velt {
namespace {

// Converts between container bytes and a DataFile, in memory and on disk. Reading goes from Slurp,
// which loads a bounded start of the file, to ParseDataFile, which checks size, marker and length
// in that order before it fills the result. Writing builds all the bytes with EncodeDataFile and
// then puts them on disk in one piece. Bad input and disk failures come back as values, where an
// empty optional means success; EncodeDataFile throws instead when the payload is too long for its
// 16-bit length field.
constexpr std::size_t kMaxPayload = std::numeric_limits<std::uint16_t>::max();

// Low byte first: the bytes 34 12 give 0x1234. The caller must make sure that at + 1 lies inside
// `bytes`.
std::uint16_t Word(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// The whole file as far as a container can reach; nothing beyond is ever needed.
std::optional<std::string> Slurp(const std::string& path, std::vector<std::uint8_t>& bytes) {
  // Asked before opening, because fopen can succeed on a folder and only the read would then fail,
  // with a vaguer message.
  if (KindOfFile(path) == FileKind::Folder) return "is a directory, not a data file";
  switch (ReadFileStart(path, kDataFileHeaderSize + kMaxPayload, bytes)) {
    case FileRead::NotOpened:
      return "cannot be opened";
    case FileRead::NotRead:
      return "cannot be read";
    case FileRead::Read:
      break;
  }
  return std::nullopt;
}

}  // namespace

std::optional<DataFileError> ReadDataFile(const std::string& path, DataFile& out) {
  std::vector<std::uint8_t> bytes;
  if (auto problem = Slurp(path, bytes)) return DataFileError{path, *problem};
  return ParseDataFile(bytes, path, out);
}

std::optional<DataFileError> ParseDataFile(std::span<const std::uint8_t> bytes,
                                           const std::string& name, DataFile& out) {
  // Must come first: the marker and the three words below are read from bytes 0 to 6 without
  // further checks.
  if (bytes.size() < kDataFileHeaderSize) {
    return DataFileError{
        name, "is " + std::to_string(bytes.size()) + " bytes long, shorter than its 7-byte header"};
  }
  if (bytes[0] != kDataFileMarker) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const std::string found = {'0', 'x', kHex[bytes[0] >> 4], kHex[bytes[0] & 15]};
    return DataFileError{name,
                         "starts with " + found + ", not with the marker 0xFD of a data file"};
  }
  const std::size_t length = Word(bytes, 5);
  // Cannot wrap below zero after the size check. Of 12 bytes in all, 5 are present: a length of 5
  // passes, 6 is refused.
  const std::size_t present = bytes.size() - kDataFileHeaderSize;
  if (present < length) {
    return DataFileError{name, "holds " + std::to_string(present) + " bytes after its header, " +
                                   "fewer than the " + std::to_string(length) + " it announces"};
  }
  out.marker = bytes[0];
  out.segment = Word(bytes, 1);
  out.offset = Word(bytes, 3);
  const auto first = bytes.begin() + static_cast<std::ptrdiff_t>(kDataFileHeaderSize);
  out.payload.assign(first, first + static_cast<std::ptrdiff_t>(length));
  return std::nullopt;
}

std::vector<std::uint8_t> EncodeDataFile(std::uint16_t segment, std::uint16_t offset,
                                         std::span<const std::uint8_t> payload) {
  if (payload.size() > kMaxPayload) {
    throw std::length_error("a data file holds at most 65535 bytes, not " +
                            std::to_string(payload.size()));
  }
  const auto length = static_cast<std::uint16_t>(payload.size());
  std::vector<std::uint8_t> bytes(kDataFileHeaderSize + payload.size());
  bytes[0] = kDataFileMarker;
  const std::array<std::uint16_t, 3> words{segment, offset, length};
  // Fills bytes 1-2, 3-4 and 5-6, where ParseDataFile reads them back with Word.
  for (std::size_t i = 0; i < words.size(); ++i) {
    bytes[1 + 2 * i] = static_cast<std::uint8_t>(words[i] & 0xFF);
    bytes[2 + 2 * i] = static_cast<std::uint8_t>(words[i] >> 8);
  }
  std::copy(payload.begin(), payload.end(), bytes.begin() + kDataFileHeaderSize);
  return bytes;
}

std::optional<std::string> WriteDataFile(const std::string& path, std::uint16_t segment,
                                         std::uint16_t offset,
                                         std::span<const std::uint8_t> payload) {
  // Tested before EncodeDataFile, which would throw, and before fopen, whose "wb" would already
  // have emptied an existing file.
  if (payload.size() > kMaxPayload) {
    return path + ": " + std::to_string(payload.size()) +
           " bytes do not fit a data file (at most 65535)";
  }
  const auto bytes = EncodeDataFile(segment, offset, payload);
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return path + " cannot be opened for writing";
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  // fclose comes first in the condition so that the file is closed even after a short write; it
  // also flushes buffered bytes, so a full disk may show only here.
  if (std::fclose(out) != 0 || !written) return path + " could not be written completely";
  return std::nullopt;
}

}  // namespace velt
