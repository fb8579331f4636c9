// SPDX-License-Identifier: MIT
#pragma once
// Where VELT.COL and VELT.SCR are found. A game installed by a package must start from any
// folder, one run from its build tree must find the checkout's assets, and files a player keeps
// in the current folder are still found first.

#include <optional>
#include <string>
#include <vector>

namespace velt {

// What the program knows of where it runs.
struct DataSearch {
  std::optional<std::string> option{};    // --data DIR: then that folder alone
  std::optional<std::string> variable{};  // $VELT_DATA
  std::string program{};                  // the running program's own path; empty when unknown
};

// Where this build puts things; BuiltLayout() is the one the build system gave.
struct DataLayout {
  std::string from_program;   // the installed data folder, relative to the installed program
  std::string build_dir;      // the folder this program was built in
  std::string source_assets;  // the checkout's assets, for a program run where it was built
};
DataLayout BuiltLayout();

// The running program's own path, or empty where the system does not say.
std::string RunningProgram();

// The folders to look in, in order: --data alone when given; else the current folder,
// $VELT_DATA, and the installed data folder beside the program (the checkout's assets for a
// program still in its build tree).
std::vector<std::string> DataFolders(const DataSearch& search,
                                     const DataLayout& layout = BuiltLayout());

struct DataFiles {
  std::string colours;  // VELT.COL
  std::string picture;  // VELT.SCR
};

// The pair in the first folder that holds both, readable; a pair is never mixed from two
// folders. When none does, `problems` says for every folder which file was wrong and how.
struct DataLookup {
  std::optional<DataFiles> files;
  std::vector<std::string> problems;  // "<folder>/VELT.SCR: not found", ...
};
DataLookup LookForDataFiles(const std::vector<std::string>& folders);

// Every VELT.COL and VELT.SCR the folders hold: files the run may read, and must never write.
std::vector<std::string> DataFilesIn(const std::vector<std::string>& folders);

}  // namespace velt
