// SPDX-License-Identifier: MIT
#pragma once
// Whether the run would write over a file it reads or writes otherwise: `--trace` naming the
// script, `--record` and `--trace` naming one file. The files themselves are compared, not their
// names: a second path to a file, a hard link or a symbolic link to it is the same file.

#include <optional>
#include <string>
#include <vector>

namespace velt::trace {

// A file the command line names, with its option ("--script", "--trace").
struct NamedFile {
  std::string option;
  std::string path;
};

// Whether `name` is a dump's file name: a number of four digits or more, '-', a name, and
// ".scr", ".txt" or, with `png`, ".png".
bool IsDumpFileName(const std::string& name, bool png);

// The first output that is the same file as an input or as another output, or that the dump
// folder `dump_dir` (empty: none) holds under a dump's name, said for the player
// ("--trace a.txt is the same file as --script a.txt: ..."); none when every file is its own.
// Devices, which hold nothing to lose (/dev/null), are never the same file as another.
std::optional<std::string> SameFileProblem(const std::vector<NamedFile>& inputs,
                                           const std::vector<NamedFile>& outputs,
                                           const std::string& dump_dir, bool png);

}  // namespace velt::trace
