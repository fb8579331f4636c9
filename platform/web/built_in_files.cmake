# SPDX-License-Identifier: MIT
# Writes OUT, the C++ source that builds the data files into the page: each of FILES (full
# paths) as an array of its bytes, under its own name.
#   cmake -DOUT=built_in_files.cpp -DFILES="a/VELT.COL;a/VELT.SCR" -P built_in_files.cmake
set(arrays "")
set(entries "")
set(index 0)
foreach(file IN LISTS FILES)
  get_filename_component(name "${file}" NAME)
  file(READ "${file}" hex HEX)
  # Sixteen bytes a line.
  string(REGEX REPLACE "(................................)" "\\1\n" hex "${hex}")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND arrays "const std::uint8_t kFile${index}[] = {\n${bytes}};\n")
  string(APPEND entries "      {\"${name}\", kFile${index}},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE "${OUT}.new" "// SPDX-License-Identifier: MIT
// Written by platform/web/built_in_files.cmake from the data files; not to be edited.
#include \"platform/web/built_in_files.h\"

namespace velt {
namespace {
${arrays}
}  // namespace

std::span<const BuiltInFile> BuiltInFiles() {
  static const BuiltInFile files[] = {
${entries}  };
  return files;
}

}  // namespace velt
")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.new")
