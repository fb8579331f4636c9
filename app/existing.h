// SPDX-License-Identifier: MIT
#pragma once
// The command line's check of a file or a folder it reads: it must be there, and an empty name
// is said to be one (the parser's own check would name nothing).

#include <CLI/CLI.hpp>
#include <string>

namespace velt::app {

enum class Kind { File, Folder };

inline CLI::Validator Existing(Kind kind) {
  return CLI::Validator(
      [kind](std::string& name) -> std::string {
        if (name.empty()) {
          return kind == Kind::File ? "the name is empty: no file has it"
                                    : "the name is empty: no folder has it";
        }
        return kind == Kind::File ? CLI::ExistingFile(name) : CLI::ExistingDirectory(name);
      },
      "");
}

}  // namespace velt::app
