// SPDX-License-Identifier: MIT
#include "platform/shown_name.h"

#include <gtest/gtest.h>

namespace velt {
namespace {

// Another program's message goes inside one line of ours: nothing of it may start a new line
// without "velt: ", or move the terminal's cursor.
TEST(OneLine, KeepsAnotherProgramsMessageOnOurLine) {
  struct Case {
    const char* text;
    const char* line;
  };
  const Case cases[] = {
      {"Error: Can't connect.\nAutospawn: failed:\n", "Error: Can't connect. Autospawn: failed"},
      {"  two\r\n\tlines  ", "two lines"},
      {"a\x1b[2Jb", "a\\x1b[2Jb"},
      {"", ""},
      {"\n.\n", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(OneLine(c.text), c.line) << c.text;
}

TEST(ShownName, QuotesAnEmptyName) {
  EXPECT_EQ(ShownName(""), "\"\"");
  EXPECT_EQ(ShownName("plain/name.txt"), "plain/name.txt");
}

}  // namespace
}  // namespace velt
