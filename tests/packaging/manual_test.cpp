// SPDX-License-Identifier: MIT
// The manual page and --help list the same options, and the page every variable the program
// reads, so neither falls behind the other.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string HelpText() {
  const std::string command = std::string(VELT_BINARY_DIR) + "/velt --help";
  std::string text;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return text;
  std::array<char, 4096> buffer{};
  std::size_t got = 0;
  while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    text.append(buffer.data(), got);
  pclose(pipe);
  return text;
}

// The long options that start a line of --help: "  --data TEXT:DIR ...", "  -h,--help ...".
std::set<std::string> HelpOptions(const std::string& help) {
  std::set<std::string> options;
  const std::regex line(R"(^\s+(?:-[A-Za-z],)?--([a-z0-9][a-z0-9-]*))");
  std::istringstream in(help);
  for (std::string text; std::getline(in, text);) {
    std::smatch m;
    if (std::regex_search(text, m, line)) options.insert(m[1]);
  }
  return options;
}

// The long options the OPTIONS section of the page gives an entry of its own: the line after
// each .TP there, where the page writes a hyphen as "\-".
std::set<std::string> ManualOptions(std::istream& page) {
  std::set<std::string> options;
  const std::regex option(R"(\\-\\-((?:[a-z0-9]|\\-)+))");
  bool in_options = false, after_tp = false;
  for (std::string text; std::getline(page, text);) {
    if (text.rfind(".SH", 0) == 0) in_options = text == ".SH OPTIONS";
    if (in_options && after_tp) {
      for (auto it = std::sregex_iterator(text.begin(), text.end(), option);
           it != std::sregex_iterator(); ++it) {
        options.insert(std::regex_replace((*it)[1].str(), std::regex(R"(\\-)"), "-"));
      }
    }
    after_tp = text == ".TP";
  }
  return options;
}

TEST(Manual, ListsTheOptionsThatHelpLists) {
  if (!fs::exists(fs::path(VELT_BINARY_DIR) / "velt")) GTEST_SKIP() << "velt is not built";
  const std::set<std::string> help = HelpOptions(HelpText());
  ASSERT_TRUE(help.count("help") && help.count("data")) << "--help is not what it was";
  std::ifstream page(fs::path(VELT_SOURCE_DIR) / "docs" / "velt.6");
  ASSERT_TRUE(page) << "docs/velt.6 is missing";
  const std::set<std::string> manual = ManualOptions(page);
  for (const std::string& name : help) EXPECT_TRUE(manual.count(name)) << "velt.6 lacks --" << name;
  for (const std::string& name : manual) EXPECT_TRUE(help.count(name)) << "--help lacks --" << name;
}

// The variables the program reads (getenv("VELT_...") in its sources).
std::set<std::string> VariablesRead() {
  std::set<std::string> names;
  const std::regex read(R"re(getenv\("(VELT_[A-Z0-9_]+)"\))re");
  for (const char* folder : {"app", "game", "board", "computer", "input", "platform"}) {
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(VELT_SOURCE_DIR) / folder)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream file(entry.path());
      const std::string text{std::istreambuf_iterator<char>(file), {}};
      for (auto it = std::sregex_iterator(text.begin(), text.end(), read);
           it != std::sregex_iterator(); ++it) {
        names.insert((*it)[1]);
      }
    }
  }
  return names;
}

// The variables the ENVIRONMENT section of the page gives an entry: ".B NAME" after a .TP.
std::set<std::string> ManualVariables(std::istream& page) {
  std::set<std::string> names;
  bool in_environment = false, after_tp = false;
  for (std::string text; std::getline(page, text);) {
    if (text.rfind(".SH", 0) == 0) in_environment = text == ".SH ENVIRONMENT";
    if (in_environment && after_tp && text.rfind(".B ", 0) == 0) names.insert(text.substr(3));
    after_tp = text == ".TP";
  }
  return names;
}

TEST(Manual, ListsEveryVariableTheProgramReads) {
  const std::set<std::string> read = VariablesRead();
  ASSERT_TRUE(read.count("VELT_DATA")) << "the sources are not where they were";
  std::ifstream page(fs::path(VELT_SOURCE_DIR) / "docs" / "velt.6");
  ASSERT_TRUE(page) << "docs/velt.6 is missing";
  const std::set<std::string> manual = ManualVariables(page);
  for (const std::string& name : read) EXPECT_TRUE(manual.count(name)) << "velt.6 lacks " << name;
  for (const std::string& name : manual) EXPECT_TRUE(read.count(name)) << "nothing reads " << name;
}

TEST(Manual, ReadsOptionsAsThePageWritesThem) {
  std::istringstream page(
      ".SH SYNOPSIS\n.TP\n.B \\-\\-not\\-here\n.SH OPTIONS\n.TP\n.BR \\-h \", \" \\-\\-help\n"
      "Print.\n.TP\n.BI \\-\\-dump\\-dir \" DIR\"\nWhere; see \\-\\-png.\n.SH FILES\n");
  EXPECT_EQ(ManualOptions(page), (std::set<std::string>{"help", "dump-dir"}));
  EXPECT_EQ(HelpOptions("Options:\n  -h,--help  Print\n  --max-ticks INT:INT in [1 - 9] Needs: "
                        "--headless\n                              End --after\n"),
            (std::set<std::string>{"help", "max-ticks"}));
}

}  // namespace
