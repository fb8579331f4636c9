// SPDX-License-Identifier: MIT
#include "platform/web/page_stream.h"

#include "platform/web/page.h"

namespace velt {

// velt_output gives no result, so whatever is flushed counts as sent.
bool PageStream::Buffer::send(std::string_view bytes) {
  velt_output(channel_, bytes.data(), static_cast<int>(bytes.size()));
  return true;
}

}  // namespace velt
