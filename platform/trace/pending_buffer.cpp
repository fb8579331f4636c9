// SPDX-License-Identifier: MIT
#include "platform/trace/pending_buffer.h"

namespace velt::trace {

// Gathers a stream's characters in one string and gives them to send in one piece when sync runs.
PendingBuffer::int_type PendingBuffer::overflow(int_type c) {
  if (!traits_type::eq_int_type(c, traits_type::eof())) pending_ += traits_type::to_char_type(c);
  return traits_type::not_eof(c);
}

std::streamsize PendingBuffer::xsputn(const char* text, std::streamsize size) {
  pending_.append(text, static_cast<std::size_t>(size));
  return size;
}

int PendingBuffer::sync() {
  if (pending_.empty()) return 0;
  const bool sent = send(pending_);
  // Cleared after a failed send too, so the next flush does not offer these bytes again.
  pending_.clear();
  return sent ? 0 : -1;
}

}  // namespace velt::trace
