// SPDX-License-Identifier: MIT
#include "platform/web/page_sink.h"

#include "platform/web/page.h"

namespace velt {

// Always true: velt_output returns nothing that could tell of a failure.
bool PageSink::write(std::string_view bytes) {
  velt_output(channel_, bytes.data(), static_cast<int>(bytes.size()));
  return true;
}

}  // namespace velt
