// SPDX-License-Identifier: MIT
#include "platform/trace/same_file.h"

#include <gtest/gtest.h>

namespace velt::trace {
namespace {

// What the dump folder may write over: its dumps' names, whatever the number grew to.
TEST(SameFile, KnowsADumpsFileByItsName) {
  struct Case {
    const char* name;
    bool png;
    bool dump;
  };
  const Case cases[] = {
      {"0001-start.scr", false, true},  {"0001-start.txt", false, true},
      {"12345-input.txt", false, true}, {"0001-a.b.txt", false, true},
      {"0001-x.png", true, true},       {"0001-x.png", false, false},
      {"001-x.scr", false, false},      {"0001-.scr", false, false},
      {"000a-x.txt", false, false},     {"0001x-y.txt", false, false},
      {"0001-x.tx", false, false},      {"0001-x", false, false},
      {"trace.txt", false, false},      {"-0001-x.txt", false, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsDumpFileName(c.name, c.png), c.dump) << c.name;
}

}  // namespace
}  // namespace velt::trace
