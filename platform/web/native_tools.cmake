# SPDX-License-Identifier: MIT
# The page's build tools that are programs for this machine (not the browser), built beside the
# page from the same tree: our painter, which paints the page's icons, and velt_first_frame,
# which takes the still picture the page opens on from the game's start-up.

include(ExternalProject)
set(native_dir ${PROJECT_BINARY_DIR}/native)
set(painter ${native_dir}/velt_paint)
set(first_frame_tool ${native_dir}/velt_first_frame)
ExternalProject_Add(velt_native_tools
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${native_dir}
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Debug -DVELT_DESKTOP=OFF -DVELT_TESTS=OFF -DVELT_BENCHMARKS=OFF
  BUILD_COMMAND ${CMAKE_COMMAND} --build ${native_dir} --target velt_paint velt_first_frame
  BUILD_BYPRODUCTS ${painter} ${first_frame_tool}
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON)
