// SPDX-License-Identifier: MIT
// The data-file container: what is accepted is exactly what the bytes say, and what is refused
// leaves the caller's data as it was.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/devices/datafile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using velt::fuzz::Check;
  const std::span<const std::uint8_t> bytes(data, size);
  velt::DataFile file;
  file.segment = 0x1234;
  file.payload = {1, 2, 3};
  const auto error = velt::ParseDataFile(bytes, "VELT.SCR", file);
  if (error) {
    Check(file.segment == 0x1234 && file.payload == std::vector<std::uint8_t>{1, 2, 3},
          "a refused container changed the output");
    Check(error->file == "VELT.SCR", "the message names another file");
    Check(velt::fuzz::Printable(error->message(), 200), "unprintable message");
    return 0;
  }
  Check(size >= velt::kDataFileHeaderSize && data[0] == velt::kDataFileMarker,
        "accepted without a header and its marker");
  const std::size_t length = data[5] | (data[6] << 8);
  Check(file.payload.size() == length, "payload size differs from the length field");
  // Encoding what was read gives back the container's own bytes, trailing bytes aside.
  const auto again = velt::EncodeDataFile(file.segment, file.offset, file.payload);
  Check(again.size() <= size && std::equal(again.begin(), again.end(), data),
        "the payload does not match its bytes");
  return 0;
}
