// SPDX-License-Identifier: MIT
#include "platform/web/page_stream.h"

#include "platform/web/page.h"

namespace velt {

PageStream::Buffer::int_type PageStream::Buffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  pending_ += traits_type::to_char_type(c);
  if (pending_.back() == '\n') send();
  return c;
}

std::streamsize PageStream::Buffer::xsputn(const char* text, std::streamsize count) {
  pending_.append(text, static_cast<std::size_t>(count));
  if (!pending_.empty() && pending_.back() == '\n') send();
  return count;
}

int PageStream::Buffer::sync() {
  send();
  return 0;
}

void PageStream::Buffer::send() {
  if (pending_.empty()) return;
  velt_output(channel_, pending_.data(), static_cast<int>(pending_.size()));
  pending_.clear();
}

}  // namespace velt
