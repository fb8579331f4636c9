// SPDX-License-Identifier: MIT
#include "platform/shown_name.h"

#include <algorithm>
#include <cctype>

namespace velt {
namespace {

// A byte that is not printable ASCII, as \xHH (by hand: the page's still-picture module has no
// printf, which would be a tenth of it).
void AppendEscape(std::string& out, unsigned char byte) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 15];
}

}  // namespace

std::string QuoteText(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte >= 32 && byte < 127) {
      out += c;
    } else {
      AppendEscape(out, byte);
    }
  }
  return out + "\"";
}

std::string QuotedWord(std::string_view word) {
  constexpr std::size_t kShown = 40;
  if (word.size() <= kShown) return QuoteText(word);
  return QuoteText(word.substr(0, kShown)) + "... (" + std::to_string(word.size()) + " bytes)";
}

std::string ShownName(std::string_view name) {
  constexpr std::size_t kLongestPath = 4096;
  // An empty name is shown as "", so that a message says there was none.
  const bool plain =
      !name.empty() && name.size() <= kLongestPath &&
      std::all_of(name.begin(), name.end(), [](unsigned char c) { return c >= 32 && c < 127; });
  return plain ? std::string(name) : QuotedWord(name);
}

std::string OneLine(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isspace(byte)) {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else if (byte >= 32 && byte < 127) {
      out += c;
    } else {
      AppendEscape(out, byte);
    }
  }
  while (!out.empty() && (out.back() == ' ' || out.back() == '.' || out.back() == ':')) {
    out.pop_back();
  }
  return out;
}

}  // namespace velt
